// The desktop printer against a print server of the test's own: a private
// cupsd in a temporary folder, listening on a socket there, with one raw
// queue that sends its jobs to a TCP listener of this test on 127.0.0.1.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kit/host.h"
#include "kit/kit.h"
#include "kit/sdl/sdl_host.h"

#ifdef FP_HAVE_CUPS
#include <cups/cups.h>
#endif

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs a program of the print system with the test's environment (so with
// its CUPS_SERVER) and waits for it: its exit status, or -1.
int run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// In the keeper: removes the server's folder, whoever is left to do it.
[[noreturn]] void removeFolder(const std::string& folder) {
  execlp("rm", "rm", "-rf", "--", folder.c_str(), static_cast<char*>(nullptr));
  _exit(0);
}

// A server that ends with this process, however this process ends: a
// crashed test must not leave a cupsd behind. A small keeper process between
// the two holds the read end of a pipe whose write end only this process
// has; when that closes, the keeper stops the server and removes `folder`.
struct KeptServer {
  pid_t keeper = -1;
  int lifeline = -1;
};

KeptServer startServer(const std::vector<std::string>& args, const std::string& folder) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  const pid_t keeper = fork();
  if (keeper < 0) {
    close(pipeFds[0]);
    close(pipeFds[1]);
    return {};
  }
  if (keeper == 0) {
    close(pipeFds[1]);
    const pid_t server = fork();
    if (server == 0) {
      const int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      execvp(argv[0], argv.data());
      _exit(127);
    }
    for (;;) {
      int status = 0;
      if (server < 0 || waitpid(server, &status, WNOHANG) == server) _exit(0);
      pollfd p{pipeFds[0], POLLIN, 0};
      char c;
      if (poll(&p, 1, 200) > 0 && read(pipeFds[0], &c, 1) <= 0) break;
    }
    // A server still starting up may not heed SIGTERM yet.
    kill(server, SIGTERM);
    for (int i = 0; i < 50; ++i) {
      if (waitpid(server, nullptr, WNOHANG) == server) removeFolder(folder);
      usleep(100 * 1000);
    }
    kill(server, SIGKILL);
    waitpid(server, nullptr, 0);
    removeFolder(folder);
  }
  close(pipeFds[0]);
  return {keeper, pipeFds[1]};
}

bool onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + name).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Takes the connections of the queue's socket device and keeps what each
// brought, in order.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd_, 4) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
      return;
    }
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }

  ~Listener() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) close(fd_);
  }

  int port() const { return port_; }

  // The bytes of job `index` (0 the first), once its connection has closed;
  // nullopt-like false when none closed within `seconds`.
  bool job(size_t index, std::string* bytes, int seconds) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::seconds(seconds),
                           [&] { return jobs_.size() > index; })) {
      return false;
    }
    *bytes = jobs_[index];
    return true;
  }

  size_t jobCount() {
    std::lock_guard lock(mutex_);
    return jobs_.size();
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      const int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      std::string data;
      const auto giveUp = Clock::now() + std::chrono::seconds(30);
      while (!stop_ && Clock::now() < giveUp) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 100) <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
      }
      close(client);
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(data));
      changed_.notify_all();
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> jobs_;
};

// A cupsd of the test's own, with everything it writes in a temporary folder.
class PrivateCups {
 public:
  // Empty when the server runs; else why it could not start.
  std::string start() {
    if (!onPath("cupsd") || !onPath("lpadmin")) return "cupsd or lpadmin is not installed";
    char pattern[] = "/tmp/fp-cups-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return "no temporary folder";
    dir_ = pattern;
    // The backends run as the print system's own user: let it look in.
    chmod(dir_.c_str(), 0755);
    for (const char* sub : {"etc", "spool", "cache", "state", "log"}) {
      fs::create_directory(dir_ / sub);
      chmod((dir_ / sub).c_str(), 0755);
    }
    fs::create_directory(dir_ / "tmp");
    chmod((dir_ / "tmp").c_str(), 01777);
    socket_ = (dir_ / "cups.sock").string();
    {
      std::ofstream conf(dir_ / "etc" / "cupsd.conf");
      conf << "Listen " << socket_ << "\n"
           << "LogLevel warn\nWebInterface No\nBrowsing Off\nDefaultAuthType None\n"
           << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
           << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
      std::ofstream files(dir_ / "etc" / "cups-files.conf");
      files << "ServerRoot " << (dir_ / "etc").string() << "\n"
            << "RequestRoot " << (dir_ / "spool").string() << "\n"
            << "CacheDir " << (dir_ / "cache").string() << "\n"
            << "StateDir " << (dir_ / "state").string() << "\n"
            << "TempDir " << (dir_ / "tmp").string() << "\n"
            << "AccessLog " << (dir_ / "log" / "access_log").string() << "\n"
            << "ErrorLog " << (dir_ / "log" / "error_log").string() << "\n"
            << "PageLog " << (dir_ / "log" / "page_log").string() << "\n"
            << "Printcap " << (dir_ / "printcap").string() << "\n"
            << "SystemGroup root\nSandboxing Relaxed\n";
    }
    setenv("CUPS_SERVER", socket_.c_str(), 1);
#ifdef FP_HAVE_CUPS
    cupsSetServer(nullptr);  // read CUPS_SERVER again
#endif
    server_ = startServer({"cupsd", "-f", "-c", (dir_ / "etc" / "cupsd.conf").string(), "-s",
                           (dir_ / "etc" / "cups-files.conf").string()},
                          dir_.string());
    if (server_.keeper < 0) return "cupsd did not start";
    const auto giveUp = Clock::now() + std::chrono::seconds(15);
    while (Clock::now() < giveUp) {
      if (answers()) return "";
      int status = 0;
      if (waitpid(server_.keeper, &status, WNOHANG) == server_.keeper) {
        server_ = {};
        return "cupsd exited at once (see " + (dir_ / "log" / "error_log").string() + ")";
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "cupsd did not answer on its socket within 15 s";
  }

  void stop() {
    if (server_.keeper > 0) {
      close(server_.lifeline);  // the keeper stops the server and exits
      waitpid(server_.keeper, nullptr, 0);
      server_ = {};
    }
  }

  ~PrivateCups() {
    stop();
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  const std::string& socketPath() const { return socket_; }

 private:
  bool answers() const {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    socket_.copy(addr.sun_path, sizeof addr.sun_path - 1);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
  }

  fs::path dir_;
  std::string socket_;
  KeptServer server_;
};

class DesktopPrinter : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifndef FP_HAVE_CUPS
    skipReason_ = new std::string("this build has no print system");
    return;
#else
    cups_ = new PrivateCups;
    skipReason_ = new std::string(cups_->start());
    if (skipReason_->empty()) listener_ = new Listener;
#endif
  }

  static void TearDownTestSuite() {
    delete listener_;
    delete cups_;
    delete skipReason_;
    listener_ = nullptr;
    cups_ = nullptr;
    skipReason_ = nullptr;
  }

  void SetUp() override {
    if (!skipReason_->empty()) GTEST_SKIP() << "no private print server: " << *skipReason_;
    ASSERT_GT(listener_->port(), 0);
    addQueue();
    host_ = kit::makeDesktopHost();  // its screen stays closed
    kit::setHost(host_.get());
  }

  // The queue anew for each test: raw (no model), enabled, accepting, default.
  static void addQueue() {
    const std::string device = "socket://127.0.0.1:" + std::to_string(listener_->port());
    ASSERT_EQ(run({"lpadmin", "-p", "fp", "-E", "-v", device}), 0);
    ASSERT_EQ(run({"lpadmin", "-d", "fp"}), 0);
    ASSERT_EQ(run({"cupsenable", "fp"}), 0);
    ASSERT_EQ(run({"cupsaccept", "fp"}), 0);
  }

  void TearDown() override {
    kit::setHost(nullptr);
    host_.reset();
  }

  static PrivateCups* cups_;
  static Listener* listener_;
  static std::string* skipReason_;
  std::unique_ptr<kit::Host> host_;
};

PrivateCups* DesktopPrinter::cups_ = nullptr;
Listener* DesktopPrinter::listener_ = nullptr;
std::string* DesktopPrinter::skipReason_ = nullptr;

TEST_F(DesktopPrinter, StatusFollowsTheDefaultQueue) {
  struct Case {
    std::vector<std::string> command;
    int status;
  };
  const Case cases[] = {
      {{"cupsenable", "fp"}, kit::kPrinterReady},
      {{"cupsreject", "fp"}, kit::kPrinterBusy},      // enabled, not accepting jobs
      {{"cupsdisable", "fp"}, kit::kPrinterOffline},  // stopped, whether accepting or not
      {{"cupsaccept", "fp"}, kit::kPrinterOffline},
      {{"cupsenable", "fp"}, kit::kPrinterReady},
      {{"lpadmin", "-x", "fp"}, kit::kPrinterOffline},  // no destination at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command[0]);
    ASSERT_EQ(run(c.command), 0);
    EXPECT_EQ(kit::printerStatus(), c.status);
  }
  EXPECT_EQ(kit::printerOpen(), 0);
  EXPECT_EQ(kit::printerWrite("x", 1), 0u);
  kit::printerClose();
}

TEST_F(DesktopPrinter, StreamArrivesAsOneRawJobByteForByte) {
  ASSERT_EQ(kit::printerStatus(), kit::kPrinterReady);
  const size_t before = listener_->jobCount();
  // What the order form sends: lines with LF and CR as they stand, a form
  // feed; and every byte value, so that nothing is filtered or converted.
  std::string payload = "ORDER FORM\n\rName: ______\n\r";
  for (int i = 0; i < 256; ++i) payload.push_back(static_cast<char>(i));
  payload += std::string(70000, 'x');  // larger than one write buffer
  payload.push_back('\f');

  ASSERT_EQ(kit::printerOpen(), 1);
  size_t sent = 0;
  for (size_t at = 0; at < payload.size(); at += 79) {
    const size_t n = std::min<size_t>(79, payload.size() - at);
    sent += kit::printerWrite(payload.data() + at, n);
  }
  EXPECT_EQ(sent, payload.size());
  EXPECT_EQ(kit::printerClose(), 1);

  std::string arrived;
  ASSERT_TRUE(listener_->job(before, &arrived, 30)) << "the job never reached the device";
  EXPECT_EQ(arrived.size(), payload.size());
  EXPECT_TRUE(arrived == payload) << "the bytes differ";
  // Closing again, or writing with no job open, sends nothing.
  kit::printerClose();
  EXPECT_EQ(kit::printerWrite("late", 4), 0u);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(listener_->jobCount(), before + 1);
}

TEST_F(DesktopPrinter, AJobTheServerRefusesAtItsEndIsReportedAndNotPrinted) {
  ASSERT_EQ(kit::printerStatus(), kit::kPrinterReady);
  const size_t before = listener_->jobCount();
  ASSERT_EQ(kit::printerOpen(), 1);
  const std::string line = "Name: ______\n\r";
  EXPECT_EQ(kit::printerWrite(line.data(), line.size()), line.size());
  // The queue removed while the document is still coming: the server
  // answers the document only at its end, with a refusal.
  ASSERT_EQ(run({"lpadmin", "-x", "fp"}), 0);
  EXPECT_EQ(kit::printerClose(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(listener_->jobCount(), before);
  // The next job goes to the printer again.
  addQueue();
  ASSERT_EQ(kit::printerOpen(), 1);
  EXPECT_EQ(kit::printerWrite(line.data(), line.size()), line.size());
  EXPECT_EQ(kit::printerClose(), 1);
  std::string arrived;
  ASSERT_TRUE(listener_->job(before, &arrived, 30));
  EXPECT_EQ(arrived, line);
}

TEST_F(DesktopPrinter, NoServerMeansOffLine) {
  const std::string nowhere = cups_->socketPath() + ".gone";
  setenv("CUPS_SERVER", nowhere.c_str(), 1);
#ifdef FP_HAVE_CUPS
  cupsSetServer(nullptr);
#endif
  EXPECT_EQ(kit::printerStatus(), kit::kPrinterOffline);
  EXPECT_EQ(kit::printerOpen(), 0);
  setenv("CUPS_SERVER", cups_->socketPath().c_str(), 1);
#ifdef FP_HAVE_CUPS
  cupsSetServer(nullptr);
#endif
  EXPECT_EQ(kit::printerStatus(), kit::kPrinterReady);
}

}  // namespace
