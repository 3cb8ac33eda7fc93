#pragma once
// The window's modal message boxes, behind an interface so that tests can answer them.

#include <QString>

namespace grubix {

enum class BoxAnswer { Ja, Nein, Closed };

class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    // Information box (caption "Information", information icon) with "&Ja" and "&Nein";
    // Enter gives byDefault (Ja or Nein). Escape answers Nein; the close box answers Closed.
    virtual BoxAnswer Question(const QString& text, BoxAnswer byDefault = BoxAnswer::Ja) = 0;
    // Information box with the single default button "&Ja".
    virtual void Information(const QString& text) = 0;
    // Warning box (caption "Warnung", exclamation icon) with the single button "&Ja".
    virtual void Warning(const QString& text) = 0;
};

} // namespace grubix
