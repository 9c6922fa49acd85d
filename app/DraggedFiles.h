#pragma once

// The files a drag carries, for the widgets that open dropped files.

#include <QMimeData>
#include <QStringList>
#include <QUrl>

namespace tavrelo {

// The files of this computer a drag carries; none for text, or for links to other places.
inline QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

}  // namespace tavrelo
