/*
 * Shows numbered help pages from one folder in a window with back and forward buttons. OpenTopic
 * turns a number into a file URL and sets it as the browser's source; the browser then asks
 * loadResource for the page, and TopicPage reads it, passes it through the expander if one is set,
 * or builds a substitute page. Links and history steps take the same path, so the checks in
 * TopicPage hold for them too. Each change of source also renews the window title.
 */
#include "frontend/help_viewer.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

namespace rs::app {
namespace {

// Topic pages are named by number only, so nothing but "N.html" is ever read.
const QRegularExpression kTopicName(QStringLiteral("^([0-9]{1,9})\\.html$"));

constexpr int kContentsTopic = 1000;

// Every help window is titled the same way: the program's help, then the page shown.
QString HelpTitle(const QString& pageTitle) {
  const QString help = QObject::tr("Ravelstone Help");
  return pageTitle.isEmpty() ? help : help + QStringLiteral(" - ") + pageTitle;
}

QString MissingPage(const QString& name) {
  // The name may come from a link, so it is escaped before it goes into the HTML.
  return QStringLiteral(
             "<html><head><title>No help here yet</title></head><body><h2>No help here yet</h2>"
             "<p>There is no help page for <b>%1</b>.</p>"
             "<p>Use <b>Back</b> to return, or go to the <a href=\"%2.html\">help contents</a>.</p>"
             "</body></html>")
      .arg(name.toHtmlEscaped())
      .arg(kContentsTopic);
}

}  // namespace

// The folder is made absolute and normalised because TopicPage compares it with the parent of an
// absolute file path; a relative folder would match no page.
HelpBrowser::HelpBrowser(std::filesystem::path folder, QWidget* parent)
    : QTextBrowser(parent), folder_(std::filesystem::absolute(folder).lexically_normal()) {
  setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type != QTextDocument::HtmlResource) return QTextBrowser::loadResource(type, name);
  return TopicPage(name);
}

QString HelpBrowser::TopicPage(const QUrl& name) const {
  const QString file = name.fileName();
  const std::filesystem::path asked = name.toLocalFile().toStdString();
  // Only pages directly in the folder match: with /a/help, /a/help/1000.html passes and
  // /a/help/sub/1000.html does not.
  const bool inFolder = name.isLocalFile() && asked.parent_path() == folder_;
  if (!inFolder || !kTopicName.match(file).hasMatch()) return MissingPage(name.toString());
  QFile topic(name.toLocalFile());
  if (!topic.open(QIODevice::ReadOnly)) return MissingPage(file);
  const QByteArray html = topic.readAll();
  if (!expander_) return QString::fromUtf8(html);
  // The view points into html's own bytes, so the expander may use it only during the call; its
  // result is a separate string.
  return QString::fromStdString(
      expander_(std::string_view(html.constData(), static_cast<size_t>(html.size()))));
}

// Topic 1000 becomes 1000.html in the folder. A negative topic still gives a URL, but "-1.html"
// fails kTopicName and shows the missing page.
QUrl HelpBrowser::TopicUrl(int32_t topic) const {
  return QUrl::fromLocalFile(QString::fromStdString((folder_ / (std::to_string(topic) + ".html")).string()));
}

HelpViewer::HelpViewer(const std::filesystem::path& helpFolder, QWidget* parent)
    : QDialog(parent),
      browser_(new HelpBrowser(helpFolder, this)),
      back_(new QPushButton(tr("< &Back"), this)),
      forward_(new QPushButton(tr("&Forward >"), this)) {
  setObjectName("frmHelp");
  setWindowTitle(HelpTitle(QString()));
  setWindowFlags(Qt::Window);
  setModal(false);
  resize(560, 480);
  auto* close = new QPushButton(tr("&Close"), this);
  auto* bar = new QHBoxLayout;
  bar->addWidget(back_);
  bar->addWidget(forward_);
  bar->addStretch();
  bar->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(browser_);
  // There is no history yet; the browser's availability signals switch the buttons from here on.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // The title is read after the new page has loaded, so it follows links and history steps as well
  // as OpenTopic.
  connect(browser_, &QTextBrowser::sourceChanged, this,
          [this] { setWindowTitle(HelpTitle(browser_->documentTitle())); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void HelpViewer::OpenTopic(int32_t topic) {
  // Absolute, so that links and the history resolve inside the help folder.
  browser_->setSource(browser_->TopicUrl(topic));
  // Shown first, because StandOverModalWindow needs the native window handle and returns without
  // effect while there is none.
  show();
  StandOverModalWindow();
  raise();
  activateWindow();
}

// Help asked for from a modal window stands over it and takes input while it is open: a window
// that is the modal one's transient is neither blocked nor covered by it.
void HelpViewer::StandOverModalWindow() {
  QWidget* modal = QApplication::activeModalWidget();
  // With no other modal window open, the parent is used again, replacing a modal window set by an
  // earlier call.
  QWidget* over = modal != nullptr && modal != this ? modal : parentWidget();
  if (over == nullptr || windowHandle() == nullptr) return;
  windowHandle()->setTransientParent(over->window()->windowHandle());
}

}  // namespace rs::app
