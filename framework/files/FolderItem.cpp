/*
 * Resolves the path once, at construction, to an absolute path with the platform's separators;
 * Name and Exists each read that stored path afresh.
 */
#include "framework/files/FolderItem.h"

#include <QDir>
#include <QFileInfo>

// A relative path is taken from the current folder at this moment, so later changes of folder do
// not move the item.
FolderItem::FolderItem(const std::string& nativePath)
    : nativePath_(
          QDir::toNativeSeparators(QFileInfo(QString::fromStdString(nativePath)).absoluteFilePath())
              .toStdString()) {}

std::string FolderItem::Name() const {
    return QFileInfo(QString::fromStdString(nativePath_)).fileName().toStdString();
}

Boolean FolderItem::Exists() const {
    return QFileInfo::exists(QString::fromStdString(nativePath_));
}
