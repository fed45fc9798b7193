// Times a program's start from inside one X connection: the milliseconds from starting it to
// the MapNotify of its top-level window (whose title contains a pattern), and to the program's
// answer to a file drag over that window that begins right after it was mapped (XdndEnter and
// XdndPosition from a window of our own; the program answers XdndStatus once its event loop
// has passed the drag to the widget under it). So the second figure is the time to a window
// that answers input. The drag is withdrawn (XdndLeave) and the program ended (SIGTERM).
// A drag is used rather than _NET_WM_PING because Qt 5 programs leave the ping unanswered
// without a window manager.
//
// With --drop FILE the first drag is withdrawn once answered and a second one begins; once that
// is answered too, it drops FILE on the window (XdndDrop; the file's URL is handed over through
// the XdndSelection as text/uri-list), and a third figure follows: the milliseconds from the drop
// to the program's answer to a new drag after it has finished the drop (XdndFinished). A program
// answers the first drag before it has painted its window for the first time (the paint follows
// in the same turn of its event loop); the second answer comes after that paint, so the drop
// lands on a window the user can see, as every real drop does, and the figure holds none of the
// start-up's work. A program that opens a dropped file while it handles the drop, as Quillon
// does, answers the drag after the drop only once the file is open and its window repainted, so
// the figure is what a user waits from letting go of the file to a window that shows it and
// takes input.
//
// With --again a second drag begins once the first is answered, and its answer is the third
// figure (from the start): work the program queued at its start, such as opening the files of
// its command line, has run by then, even where its event loop took the first drag before it.
//
// With --save FILE KEPT the program saves as a user does: once a second drag is answered (the
// files of its command line are open), the window gets the keyboard; once a third drag is
// answered (the window has taken the keyboard) and the window's thread is idle (as it is when a
// user presses a key, not repainting after the drag), it gets Ctrl+S. The third figure is the
// milliseconds from that key to the program's answer to a drag that begins once the save has
// ended: FILE closed after writing (by the program that writes it) and the folder KEPT, which
// the program keeps while it writes, gone again (the program's own end of the run).
//
// Every request for the dragged data is answered at once, whenever it comes: the file's URL with
// --drop, else an empty list (some programs ask for the data as soon as a
// drag enters, and would otherwise wait for their toolkit's selection timeout). A program that
// still waits for something while an answer is awaited (its window thread asleep for seconds,
// not working and not waiting for a processor) has run into a timeout of its own: its figures
// measure that timeout, not the program, and the timer says so and exits with 3.
//
//   quillon_startup_timer [--again | --drop FILE | --save FILE KEPT] TITLE_PATTERN PROGRAM [ARGUMENTS...]
//
// Prints "MAP_MS ANSWER_MS PEAK_MB" (with --again "MAP_MS ANSWER_MS AGAIN_MS PEAK_MB", with
// --drop "MAP_MS ANSWER_MS DROP_MS PEAK_MB DROP_CPU_MS", with --save "MAP_MS ANSWER_MS SAVE_MS")
// on one line, PEAK_MB being the program's peak resident memory over its whole run and
// DROP_CPU_MS the processor time its window thread took from the drop to its answer (on a busy
// machine steadier than DROP_MS); exits 1 when no such window answered within 60 s, 3 (after
// printing the figures) when the program ran into a timeout.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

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

// What the scheduler tells of a program's window thread (its main thread): the milliseconds it
// ran and those it waited for a processor so far (/proc/PID/task/TID/schedstat); -1 when the
// system does not tell.
struct ThreadTimes {
  double ranMs = -1, queuedMs = -1;
};
ThreadTimes threadTimes(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/schedstat");
  double ranNs = 0, queuedNs = 0;
  if (!(stat >> ranNs >> queuedNs))
    return {};
  return {ranNs / 1e6, queuedNs / 1e6};
}

// The milliseconds the window thread has slept so far: its age less the time it ran and the time
// it waited for a processor; -1 when the system does not tell.
double sleptMs(pid_t pid, double startedMs) {
  const ThreadTimes times = threadTimes(pid);
  return times.ranMs < 0 ? -1 : nowMs() - startedMs - times.ranMs - times.queuedMs;
}

// A window thread that sleeps this long while an answer is awaited waits for a timeout (toolkits
// give up on an unanswered selection request after 5 or 10 s); work and a busy machine do not
// make a thread sleep.
constexpr double kTimeoutSleepMs = 2000;

// A window thread that ran less than kIdleRanMs in kIdleSpanMs has nothing left to do.
constexpr double kIdleSpanMs = 20;
constexpr double kIdleRanMs = 0.2;

// The answer to a request for the dragged data: the file's URL as text/uri-list (or the list of
// targets offered), written into the requestor's property; anything else is refused.
void answerSelectionRequest(xcb_connection_t *c, const xcb_selection_request_event_t &request,
                            xcb_atom_t uriList, xcb_atom_t targets, const std::string &uri) {
  xcb_selection_notify_event_t notify{};
  notify.response_type = XCB_SELECTION_NOTIFY;
  notify.time = request.time;
  notify.requestor = request.requestor;
  notify.selection = request.selection;
  notify.target = request.target;
  notify.property = request.property == XCB_ATOM_NONE ? request.target : request.property;
  if (request.target == uriList) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, uriList, 8,
                        static_cast<uint32_t>(uri.size()), uri.data());
  } else if (request.target == targets) {
    const xcb_atom_t offered[] = {targets, uriList};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, request.requestor, notify.property, XCB_ATOM_ATOM, 32, 2,
                        offered);
  } else {
    notify.property = XCB_ATOM_NONE;
  }
  xcb_send_event(c, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&notify));
  xcb_flush(c);
}

// The key code of "s" on the server's keyboard (0 when it has none).
xcb_keycode_t keycodeOfS(xcb_connection_t *c) {
  const xcb_setup_t *setup = xcb_get_setup(c);
  const uint8_t first = setup->min_keycode;
  const int count = setup->max_keycode - first + 1;
  xcb_get_keyboard_mapping_reply_t *mapping =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, first, uint8_t(count)), nullptr);
  xcb_keycode_t s = 0;
  if (mapping) {
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping);
    for (int k = 0; k < count && s == 0; ++k)
      if (symbols[k * mapping->keysyms_per_keycode] == 0x73)  // XK_s
        s = xcb_keycode_t(first + k);
    std::free(mapping);
  }
  return s;
}

// Presses Ctrl+S in `window`, which has the keyboard already (as the X server would deliver it).
void pressCtrlS(xcb_connection_t *c, xcb_window_t root, xcb_window_t window, xcb_keycode_t s) {
  for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = s;
    key.time = XCB_CURRENT_TIME;
    key.root = root;
    key.event = window;
    key.child = XCB_WINDOW_NONE;
    key.same_screen = 1;
    key.state = XCB_MOD_MASK_CONTROL;
    xcb_send_event(c, 1, window,
                   type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                   reinterpret_cast<const char *>(&key));
  }
  xcb_flush(c);
}

// Watches for the end of a save: the file closed after a write, and the kept folder gone.
struct SaveWatch {
  std::string file, kept;
  int fd = -1;
  bool closed = false;
  bool start(const std::string &savedFile, const std::string &keptFolder) {
    file = savedFile;
    kept = keptFolder;
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    const std::string parent = kept.substr(0, kept.find_last_of('/'));
    return fd >= 0 && inotify_add_watch(fd, file.c_str(), IN_CLOSE_WRITE) >= 0 &&
           inotify_add_watch(fd, parent.c_str(), IN_DELETE | IN_MOVED_FROM) >= 0;
  }
  // Reads what happened; true once the save has ended.
  bool ended() {
    alignas(inotify_event) char buffer[4096];
    ssize_t length = 0;
    while ((length = read(fd, buffer, sizeof buffer)) > 0) {
      for (char *at = buffer; at < buffer + length;) {
        const auto *event = reinterpret_cast<const inotify_event *>(at);
        closed = closed || (event->mask & IN_CLOSE_WRITE);
        at += sizeof(inotify_event) + event->len;
      }
    }
    struct stat status {};
    return closed && stat(kept.c_str(), &status) != 0;
  }
};

}  // namespace

int main(int argc, char **argv) {
  std::string dropUri;
  bool again = false;
  std::string savedFile, keptFolder;
  const char *self = argv[0];
  while (argc > 1) {
    int used = 0;
    if (std::strcmp(argv[1], "--again") == 0) {
      again = true;
      used = 1;
    } else if (argc > 2 && std::strcmp(argv[1], "--drop") == 0) {
      dropUri = std::string("file://") + argv[2] + "\r\n";
      used = 2;
    } else if (argc > 3 && std::strcmp(argv[1], "--save") == 0) {
      savedFile = argv[2];
      keptFolder = argv[3];
      used = 3;
    } else {
      break;
    }
    argv += used;
    argc -= used;
  }
  const bool save = !savedFile.empty();
  if (argc < 3 || int(again) + int(!dropUri.empty()) + int(save) > 1) {
    std::fprintf(
        stderr, "usage: %s [--again | --drop FILE | --save FILE KEPT] TITLE_PATTERN PROGRAM [ARGUMENTS...]\n",
        self);
    return 2;
  }
  SaveWatch saveWatch;
  if (save && !saveWatch.start(savedFile, keptFolder)) {
    std::perror(savedFile.c_str());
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
  const xcb_atom_t drop = atom(c, "XdndDrop");
  const xcb_atom_t finished = atom(c, "XdndFinished");
  const xcb_atom_t selection = atom(c, "XdndSelection");
  const xcb_atom_t targets = atom(c, "TARGETS");
  const xcb_atom_t uriList = atom(c, "text/uri-list");
  const xcb_atom_t copy = atom(c, "XdndActionCopy");
  // The drag source: an unmapped window of ours, to which the answer is sent.
  const xcb_window_t source = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, source, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_set_selection_owner(c, source, selection, XCB_CURRENT_TIME);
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

  // The window thread's sleep while an answer is awaited; the longest so far.
  double sleptBefore = -1, longestSleep = 0;
  // The window thread's processor time before the drop, and from the drop to the answer after it.
  double ranBeforeDrop = 0, ranInDrop = -1;
  const auto awaitAnswer = [&] { sleptBefore = sleptMs(pid, start); };
  const auto answerCame = [&] {
    const double slept = sleptMs(pid, start);
    if (sleptBefore >= 0 && slept >= 0)
      longestSleep = std::max(longestSleep, slept - sleptBefore);
  };

  // What is awaited next: the window, its answer to the drag, its answer to the drag before the
  // drop (a window painted), the end of the drop, the answer to the drag that follows the drop.
  enum class Step {
    Map,
    Answer,
    AnswerBeforeDrop,
    Finished,
    AnswerAfterDrop,
    AnswerAgain,
    AnswerBeforeSave,
    FocusBeforeSave,
    SettleBeforeSave,
    Saving,
    AnswerAfterSave,
    Done
  };
  Step step = Step::Map;
  double mapped = -1, answered = -1, dropped = -1, answeredAfterDrop = -1, answeredAgain = -1;
  double saved = -1, answeredAfterSave = -1;
  xcb_keycode_t keyS = 0;
  ThreadTimes settling;  // the window thread's times when the last look at it began
  double settlingSince = -1;
  xcb_window_t window = XCB_WINDOW_NONE;
  const auto beginDrag = [&] {
    awaitAnswer();
    sendMessage(c, window, enter, {source, 5u << 24, uriList, 0, 0});
    sendMessage(c, window, position, {source, 0, centreOf(c, root, window), XCB_CURRENT_TIME, copy});
  };
  const int fd = xcb_get_file_descriptor(c);
  while (step != Step::Done && nowMs() - start < 60000) {
    if (step == Step::Saving && saveWatch.ended()) {
      beginDrag();
      step = Step::AnswerAfterSave;
    }
    // The key comes once the window has nothing left to do (the repaint after the drag that
    // preceded it, say), as when a user presses it: its thread ran less than kIdleRanMs in the
    // last kIdleSpanMs.
    if (step == Step::SettleBeforeSave && nowMs() - settlingSince >= kIdleSpanMs) {
      const ThreadTimes now = threadTimes(pid);
      if (now.ranMs - settling.ranMs < kIdleRanMs) {
        saved = nowMs();
        pressCtrlS(c, root, window, keyS);
        step = Step::Saving;
      } else {
        settling = now;
        settlingSince = nowMs();
      }
    }
    xcb_generic_event_t *event = xcb_poll_for_event(c);
    if (!event) {
      if (xcb_connection_has_error(c))
        break;
      int exit = 0;
      if (waitpid(pid, &exit, WNOHANG) == pid) {
        pid = 0;
        break;
      }
      pollfd wait[]{{fd, POLLIN, 0}, {saveWatch.fd, POLLIN, 0}};
      poll(wait, step == Step::Saving ? 2 : 1, step == Step::SettleBeforeSave ? int(kIdleSpanMs) : 100);
      continue;
    }
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAP_NOTIFY && step == Step::Map) {
      auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
      const double at = nowMs();
      const std::string title =
          textProperty(c, map->window, netWmName) + "\n" + textProperty(c, map->window, XCB_ATOM_WM_NAME);
      if (title.find(pattern) != std::string::npos) {
        mapped = at;
        window = map->window;
        beginDrag();
        step = Step::Answer;
      }
    } else if (type == XCB_SELECTION_REQUEST) {
      answerSelectionRequest(c, *reinterpret_cast<xcb_selection_request_event_t *>(event), uriList, targets,
                             dropUri);
    } else if (type == XCB_CLIENT_MESSAGE && window != XCB_WINDOW_NONE) {
      auto *message = reinterpret_cast<xcb_client_message_event_t *>(event);
      const bool toUs = message->window == source;
      const bool awaited =
          toUs && (message->type == finished ? step == Step::Finished
                                             : message->type == status && step != Step::Finished);
      if (awaited)
        answerCame();
      if (toUs && message->type == status && step == Step::Answer) {
        answered = nowMs();
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        step = !dropUri.empty() ? Step::AnswerBeforeDrop
               : again          ? Step::AnswerAgain
               : save           ? Step::AnswerBeforeSave
                                : Step::Done;
        if (step != Step::Done)
          beginDrag();
      } else if (toUs && message->type == status && step == Step::AnswerBeforeDrop) {
        if ((message->data.data32[1] & 1) == 0) {
          std::fprintf(stderr, "the window does not take the file\n");
          sendMessage(c, window, leave, {source, 0, 0, 0, 0});
          break;
        }
        dropped = nowMs();
        ranBeforeDrop = threadTimes(pid).ranMs;
        awaitAnswer();
        sendMessage(c, window, drop, {source, 0, XCB_CURRENT_TIME, 0, 0});
        step = Step::Finished;
      } else if (toUs && message->type == finished && step == Step::Finished) {
        beginDrag();
        step = Step::AnswerAfterDrop;
      } else if (toUs && message->type == status && step == Step::AnswerAfterDrop) {
        answeredAfterDrop = nowMs();
        ranInDrop = threadTimes(pid).ranMs - ranBeforeDrop;
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        step = Step::Done;
      } else if (toUs && message->type == status && step == Step::AnswerBeforeSave) {
        // A user's window has the keyboard before the key is pressed: the focus is given, and
        // answered by the window, before the timing begins.
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        keyS = keycodeOfS(c);
        xcb_set_input_focus(c, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
        beginDrag();
        step = Step::FocusBeforeSave;
      } else if (toUs && message->type == status && step == Step::FocusBeforeSave) {
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        settling = threadTimes(pid);
        settlingSince = nowMs();
        step = Step::SettleBeforeSave;
      } else if (toUs && message->type == status && step == Step::AnswerAfterSave) {
        answeredAfterSave = nowMs();
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        step = Step::Done;
      } else if (toUs && message->type == status && step == Step::AnswerAgain) {
        answeredAgain = nowMs();
        sendMessage(c, window, leave, {source, 0, 0, 0, 0});
        step = Step::Done;
      }
    }
    std::free(event);
  }
  rusage usage{};
  if (pid > 0) {
    kill(pid, SIGTERM);
    wait4(pid, nullptr, 0, &usage);
  }
  const double peakMb = double(usage.ru_maxrss) / 1024.0;
  xcb_disconnect(c);
  if (step != Step::Done) {
    std::fprintf(stderr, "no answering window titled \"%s\"%s\n", pattern.c_str(),
                 answered < 0           ? ""
                 : !dropUri.empty()     ? " after the drop"
                 : step == Step::Saving ? " (the save did not end)"
                 : save                 ? " after the save"
                                        : "");
    return 1;
  }
  if (longestSleep >= kTimeoutSleepMs)
    std::fprintf(
        stderr,
        "the program's window thread slept %.0f ms while its answer was awaited: it ran into a timeout\n",
        longestSleep);
  if (save)
    std::printf("%.0f %.0f %.1f\n", mapped - start, answered - start, answeredAfterSave - saved);
  else if (again)
    std::printf("%.0f %.0f %.0f %.1f\n", mapped - start, answered - start, answeredAgain - start, peakMb);
  else if (dropUri.empty())
    std::printf("%.0f %.0f %.1f\n", mapped - start, answered - start, peakMb);
  else
    std::printf("%.0f %.0f %.1f %.1f %.1f\n", mapped - start, answered - start, answeredAfterDrop - dropped,
                peakMb, ranInDrop);
  return longestSleep >= kTimeoutSleepMs ? 3 : 0;
}
