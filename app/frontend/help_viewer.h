// The program's help window: HTML topics from the assets' help folder, keyed by topic number, with
// links between topics, back and forward, and a friendly page for a topic that does not exist.
#pragma once

#include <QDialog>
#include <QTextBrowser>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class QPushButton;

namespace rs::app {

// Turns a topic's raw HTML into the page shown (the live payoffs and house edges).
using HelpExpander = std::function<std::string(std::string_view html)>;

// A browser that reads topics from one folder and refuses to wander outside it.
class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  HelpBrowser(std::filesystem::path folder, QWidget* parent);
  void SetExpander(HelpExpander expander) { expander_ = std::move(expander); }
  QVariant loadResource(int type, const QUrl& name) override;
  QUrl TopicUrl(int32_t topic) const;

 private:
  QString TopicPage(const QUrl& name) const;

  std::filesystem::path folder_;
  HelpExpander expander_;
};

class HelpViewer : public QDialog {
  Q_OBJECT

 public:
  HelpViewer(const std::filesystem::path& helpFolder, QWidget* parent = nullptr);

  void SetExpander(HelpExpander expander) { browser_->SetExpander(std::move(expander)); }
  // Shows topic N ("N.html") and brings the window up.
  void OpenTopic(int32_t topic);

  HelpBrowser* browser() const { return browser_; }

 private:
  void StandOverModalWindow();

  HelpBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
};

}  // namespace rs::app
