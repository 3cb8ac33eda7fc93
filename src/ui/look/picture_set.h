#pragma once
// The pictures of the window come in sets for one, two and three device pixels per logical
// pixel (name.png, name@2x.png, name@3x.png). A ratio between two sets takes the larger one,
// so that pictures are only ever made smaller, never enlarged.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace grubix {

// 1, 2 or 3: the set for a device pixel ratio.
int PictureScale(qreal ratio);

// The picture of the set for the ratio, as stored (its own size, ratio 1).
QImage SetPicture(const QString& name, qreal ratio);

// A picture shown at `zoom` times its size on a screen of ratio `screenRatio`: its logical
// size is its 1x size times zoom, and it has the device pixels that size needs. At zoom 1 on
// a screen of ratio 1 it is the 1x file itself.
QPixmap ZoomedPixmap(const QString& name, qreal zoom, qreal screenRatio);

// An icon with one pixmap per set, and the pictures of name_hot for the button under the mouse.
QIcon SetIcon(const QString& name, bool withHot);

} // namespace grubix
