# cmake -DBUILD=<web build> -DSOURCE=<source> -P site.cmake
# Puts the site alone in <web build>/site/: the page, its script, program and
# delivered files, the manifest and icons, and the offline worker stamped
# with the build's version (a digest of every other file of the site).
set(site ${BUILD}/site)
file(REMOVE_RECURSE ${site})
file(MAKE_DIRECTORY ${site})
foreach(name index.html index.js index.wasm index.data)
  file(COPY_FILE ${BUILD}/${name} ${site}/${name})
endforeach()
file(COPY_FILE ${SOURCE}/kit/web/manifest.webmanifest ${site}/manifest.webmanifest)
file(COPY_FILE ${SOURCE}/packaging/icons/fingerpalaver-32.png ${site}/favicon.png)
file(COPY_FILE ${SOURCE}/packaging/icons/fingerpalaver-192.png ${site}/icon-192.png)
file(COPY_FILE ${SOURCE}/packaging/icons/fingerpalaver-512.png ${site}/icon-512.png)

set(names index.html index.js index.wasm index.data manifest.webmanifest favicon.png
  icon-192.png icon-512.png)
set(digests "")
set(FP_SITE_FILES "'./'")
foreach(name ${names})
  file(SHA256 ${site}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND FP_SITE_FILES ", '${name}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 FP_SITE_VERSION)
configure_file(${SOURCE}/kit/web/sw.js ${site}/sw.js @ONLY)
