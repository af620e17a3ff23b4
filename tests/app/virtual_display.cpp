/*
 * Starts an Xvfb server as a child process, learns its display number through a pipe, and connects
 * to it as a client. Over that connection the test finds another program's window by its title,
 * asks it to close, and copies its pixels. The destructor ends first the connection, then the
 * child.
 */
#include "app/virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace {

Display* X(void* display) { return static_cast<Display*>(display); }

/// A window can go between two calls that name it; that is no reason to end the test.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A window without the property leaves `text` null and has an empty title. The length 1024 counts
// units of four bytes, so at most 4096 bytes are read.
std::string Title(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* text = nullptr;
  XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                     XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &left, &text);
  std::string title = text ? std::string(reinterpret_cast<const char*>(text), count) : "";
  if (text) XFree(text);
  return title;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the display server");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, channel[1], 3);  // dup2 clears close-on-exec on the copy
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> words = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1400x24"};
  std::vector<char*> arguments;
  for (std::string& word : words) arguments.push_back(word.data());
  arguments.push_back(nullptr);
  const int spawned = posix_spawnp(&server_, "Xvfb", &actions, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With this end left open here, a server that died before writing would leave the read below
  // waiting forever instead of at the end of the pipe.
  close(channel[1]);
  if (spawned != 0) {
    close(channel[0]);
    throw std::runtime_error("cannot start Xvfb; scripts/packages.txt installs it");
  }
  // The server writes the number that it found free once it is ready for clients.
  std::string number;
  // "3" and a newline give the name ":3". A pipe that ends early leaves `number` empty, which is
  // checked below.
  for (char c; read(channel[0], &c, 1) == 1 && c != '\n';) number += c;
  close(channel[0]);
  name_ = ":" + number;
  // Xlib's default handler ends the process at any protocol error. The handler is one for the
  // whole process, not for this display.
  XSetErrorHandler(IgnoreError);
  display_ = XOpenDisplay(name_.c_str());
  if (number.empty() || !display_) throw std::runtime_error("Xvfb did not start");
}

VirtualDisplay::~VirtualDisplay() {
  // Before the server goes, since Xlib ends the process when it finds a connection broken.
  if (display_) XCloseDisplay(X(display_));
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}

std::optional<VirtualDisplay::WindowId> VirtualDisplay::AwaitWindow(const std::string& title,
                                                                    const std::function<bool()>& isTooLate) const {
  // The question is asked before each look, so when it is too late at the outset even a window
  // that is there is not found.
  for (; !isTooLate(); std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(X(display_), DefaultRootWindow(X(display_)), &root, &parent, &children, &count)) continue;
    std::optional<WindowId> found;
    for (unsigned i = 0; i < count && !found; ++i) {
      XWindowAttributes attributes{};
      // The attributes cannot be had of a window that went since the query, and one not yet mapped
      // does not count as on the screen.
      if (XGetWindowAttributes(X(display_), children[i], &attributes) && attributes.map_state == IsViewable &&
          Title(X(display_), children[i]) == title) {
        found = children[i];
      }
    }
    if (children) XFree(children);
    if (found) return found;
  }
  return std::nullopt;
}

void VirtualDisplay::Close(WindowId window) const {
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = window;
  close.xclient.message_type = XInternAtom(X(display_), "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(X(display_), "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that made the window. It waits in Xlib's
  // buffer until the flush.
  XSendEvent(X(display_), window, False, NoEventMask, &close);
  XFlush(X(display_));
}

Pixels VirtualDisplay::Picture(WindowId window) const {
  XWindowAttributes attributes{};
  XGetWindowAttributes(X(display_), window, &attributes);
  XImage* image = XGetImage(X(display_), window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) throw std::runtime_error("the window cannot be read");
  Pixels picture({attributes.width, attributes.height});
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // X counts rows from the top and the picture is filled from its last row: at a height of
      // 720, row 0 goes to 719. Red is the highest of the three bytes, so 0xFF8000 becomes 255,
      // 128, 0.
      picture.At({x, attributes.height - 1 - y}) = {static_cast<std::uint8_t>(pixel >> 16),
                                                    static_cast<std::uint8_t>(pixel >> 8),
                                                    static_cast<std::uint8_t>(pixel), 255};
    }
  }
  XDestroyImage(image);
  return picture;
}
