// The typed controls of a page. A page builder makes its widgets and hands the page object a
// struct of them, one member per control (the member named as the control), so that the page
// works its controls through members: a control the builder forgot, or a renamed one, is a
// compile error instead of a lookup that quietly finds nothing.
#pragma once

#include <QtGlobal>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace quillon {

// One control of a built page: never null. It has no default, so a struct of them can only be
// made with every member given.
template <class T>
class TControlRef {
public:
  // NOLINTNEXTLINE(google-explicit-constructor): a builder hands its widgets in as they are.
  TControlRef(T *control) : m_control(control) {
    if (!control)
      qFatal("A page builder handed over a control it did not make");
  }
  T *operator->() const { return m_control; }
  T &operator*() const { return *m_control; }
  // NOLINTNEXTLINE(google-explicit-constructor): a control goes wherever its widget goes.
  operator T *() const { return m_control; }
  T *get() const { return m_control; }

private:
  T *m_control;
};

// The structs the builders of one window handed over, one of each type, living as long as the
// window (the widgets they point to are the window's).
class TPageControlsShelf {
public:
  template <class Controls>
  void put(Controls controls) {
    m_shelf[std::type_index(typeid(Controls))] = std::make_shared<const Controls>(std::move(controls));
  }
  // The struct of that type, or nullptr while no builder has handed it over.
  template <class Controls>
  const Controls *find() const {
    const auto found = m_shelf.find(std::type_index(typeid(Controls)));
    return found == m_shelf.end() ? nullptr : static_cast<const Controls *>(found->second.get());
  }

private:
  std::unordered_map<std::type_index, std::shared_ptr<const void>> m_shelf;
};

}  // namespace quillon
