                     FINGERPALAVER ORDER FORM

  Fingerpalaver is free software, made by the Fingerpalaver authors. You
  may copy it and give it away. This form orders printed copies of the
  manual and site licenses for schools, offices and other groups.

  Please fill in this form and send it to the Fingerpalaver authors at
  the address that came with your copy of the program.

  -----------------------------------------------------------------------

  Name:         ________________________________________________________

  Organization: ________________________________________________________

  Address:      ________________________________________________________

                ________________________________________________________

                ________________________________________________________

  Telephone:    _________________________  Date: _______________________

  E-mail:       ________________________________________________________

  -----------------------------------------------------------------------

  Item                                 Quantity   Price each     Total

  Printed manual                       ________   __________   ________

  Site license (number of computers:
  ________)                            ________   __________   ________

  Other: _____________________________ ________   __________   ________

                                                  Shipping     ________

                                                  Total        ________

  -----------------------------------------------------------------------

  Payment:  [ ] enclosed   [ ] purchase order number: _________________

  Where did you hear of Fingerpalaver? _________________________________

  _______________________________________________________________________

  Comments: ____________________________________________________________

  _______________________________________________________________________

  _______________________________________________________________________

  Thank you for your order.
