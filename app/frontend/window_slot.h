// Where the frontend keeps a window it made: one owner per window, so nothing is deleted twice.
#pragma once

#include <QPointer>
#include <QWidget>
#include <utility>

namespace rs::app {

// A window made over the main window is its Qt child and dies with it; the slot only watches it and
// forgets it then. A window made without a main window (the tests) has no parent, and the slot owns
// it. Every window the frontend opens lives in one of these.
template <class Window>
class WindowSlot {
 public:
  WindowSlot() = default;
  WindowSlot(const WindowSlot&) = delete;
  WindowSlot& operator=(const WindowSlot&) = delete;
  ~WindowSlot() {
    if (window_ && window_->parentWidget() == nullptr) delete window_.data();
  }

  // The window's constructor takes its arguments, then the parent.
  template <class... Args>
  Window& Make(QWidget* parent, Args&&... args) {
    window_ = new Window(std::forward<Args>(args)..., parent);
    return *window_;
  }

  Window* get() const { return window_.data(); }
  Window* operator->() const { return window_.data(); }
  Window& operator*() const { return *window_; }
  explicit operator bool() const { return !window_.isNull(); }

 private:
  QPointer<Window> window_;
};

}  // namespace rs::app
