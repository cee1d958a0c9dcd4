// The clipboard: plain text, UTF-8 with line feeds outside, Mac Roman with returns inside.
#include <QClipboard>
#include <QGuiApplication>
#include "platform/layer.h"
#include "platform/macroman.h"
#include "platform/services.h"

namespace plat {

void putClipboard(const MacStr& s) {
  if (!detail::layer().app) return;
  QGuiApplication::clipboard()->setText(detail::qtext(s));
}

MacStr getClipboard() {
  if (!detail::layer().app) return {};
  QString t = QGuiApplication::clipboard()->text();
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  t.replace('\n', '\r');
  return clamp255(fromUtf8(t.toStdString()));
}

}  // namespace plat
