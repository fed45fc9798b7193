// Times a program's start from inside one X connection: the milliseconds from starting it to
// the MapNotify of its top-level window (whose title contains a pattern), and to the program's
// answer to a file drag over that window that begins right after it was mapped (XdndEnter and
// XdndPosition from a window of our own; the program answers XdndStatus once its event loop
// has passed the drag to the widget under it). So the second figure is the time to a window
// that answers input. The drag is withdrawn (XdndLeave) and the program ended (SIGTERM).
// A drag is used rather than _NET_WM_PING because Qt 5 programs leave the ping unanswered
// without a window manager.
//
//   quillon_startup_timer TITLE_PATTERN PROGRAM [ARGUMENTS...]
//
// Prints "MAP_MS ANSWER_MS" on one line; exits 1 when no such window appeared within 60 s.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

extern char **environ;

namespace {

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
  xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return result;
}

void sendMessage(xcb_connection_t *c, xcb_window_t window, xcb_atom_t type,
                 std::initializer_list<uint32_t> data) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  int at = 0;
  for (uint32_t value : data) message.data.data32[at++] = value;
  xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
  xcb_flush(c);
}

// The root coordinates of the window's centre, packed as Xdnd wants them.
uint32_t centreOf(xcb_connection_t *c, xcb_window_t root, xcb_window_t window) {
  xcb_get_geometry_reply_t *geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  xcb_translate_coordinates_reply_t *origin =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr);
  uint32_t x = 100, y = 100;
  if (geometry && origin) {
    x = static_cast<uint32_t>(origin->dst_x + geometry->width / 2);
    y = static_cast<uint32_t>(origin->dst_y + geometry->height / 2);
  }
  std::free(geometry);
  std::free(origin);
  return (x << 16) | y;
}

std::string textProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property) {
  xcb_get_property_reply_t *reply = xcb_get_property_reply(
      c, xcb_get_property(c, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
  std::string text;
  if (reply) {
    text.assign(static_cast<const char *>(xcb_get_property_value(reply)),
                xcb_get_property_value_length(reply));
    std::free(reply);
  }
  return text;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE_PATTERN PROGRAM [ARGUMENTS...]\n", argv[0]);
    return 2;
  }
  const std::string pattern = argv[1];
  xcb_connection_t *c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netWmName = atom(c, "_NET_WM_NAME");
  const xcb_atom_t enter = atom(c, "XdndEnter");
  const xcb_atom_t position = atom(c, "XdndPosition");
  const xcb_atom_t status = atom(c, "XdndStatus");
  const xcb_atom_t leave = atom(c, "XdndLeave");
  const xcb_atom_t uriList = atom(c, "text/uri-list");
  const xcb_atom_t copy = atom(c, "XdndActionCopy");
  // The drag source: an unmapped window of ours, to which the answer is sent.
  const xcb_window_t source = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, source, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  // Top-level windows are children of the root (there is no window manager): their maps
  // arrive through this mask.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  // A round trip, so that the mask is in place before the program starts.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  const double start = nowMs();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
    std::perror("posix_spawnp");
    return 2;
  }

  double mapped = -1, answered = -1;
  xcb_window_t window = XCB_WINDOW_NONE;
  const int fd = xcb_get_file_descriptor(c);
  while (answered < 0 && nowMs() - start < 60000) {
    xcb_generic_event_t *event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c))
        break;
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        break;
      }
      pollfd wait{fd, POLLIN, 0};
      poll(&wait, 1, 100);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
      auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
      const double at = nowMs();
      const std::string title =
          textProperty(c, map->window, netWmName) + "\n" + textProperty(c, map->window, XCB_ATOM_WM_NAME);
      if (title.find(pattern) != std::string::npos) {
        mapped = at;
        window = map->window;
        sendMessage(c, window, enter, {source, 5u << 24, uriList, 0, 0});
        sendMessage(c, window, position, {source, 0, centreOf(c, root, window), XCB_CURRENT_TIME, copy});
      }
    } else if (type == XCB_CLIENT_MESSAGE && window != XCB_WINDOW_NONE) {
      auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
      if (message->type == status && message->window == source) {
        answered = nowMs();
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
      }
    }
    std::free(event);
  }
  if (pid > 0) {
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  xcb_disconnect(c);
  if (answered < 0) {
    std::fprintf(stderr, "no answering window titled \"%s\"\n", pattern.c_str());
    return 1;
  }
  std::printf("%.0f %.0f\n", mapped - start, answered - start);
  return 0;
}
