// Loading the pictures and other files compiled into a program by their type
// and numeric id, as Windows resources are loaded. A program or library
// lists its resources in a table given to kvr_add_resources in its
// CMakeLists.txt (cmake/KvrResources.cmake).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::resources {

// The path of a resource in the Qt resource system: ":/kvr/<TYPE>/<id>",
// the type in upper case.
QString ResourcePath(const QString& type, unsigned id);

bool Exists(const QString& type, unsigned id);

// The bytes of a resource; empty when there is none.
QByteArray Load(const QString& type, unsigned id);

// A resource decoded as a picture of any format Qt reads; a null image when
// there is none or it is no picture.
QImage LoadImageResource(const QString& type, unsigned id);

// A PNG resource (type "PNG") as a premultiplied ARGB picture; a null image
// when there is none.
QImage LoadPngResource(unsigned id);

} // namespace platform::resources
