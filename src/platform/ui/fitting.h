#pragma once
// Captions that do not fit the room the layout gave them: the control grows to its whole
// text and the controls to its right on the same rows move by as much, so nothing is cut
// and nothing overlaps; containers and the window grow to hold what moved. Runs before a
// window is first shown, and again after a change of language.
#include <QSize>
#include <QString>

class QWidget;
class TControl;
class TWinControl;

// The width the control needs for its whole caption; 0 when it shows none to fit.
int CaptionNeededWidth(const TControl *Control);
// Fits every caption below Root (Root itself is not resized).
void FitCaptions(TWinControl *Root);
// Lays out the aligned controls of the whole tree below Root, parents first.
void AlignAll(TWinControl *Root);
// The width and height Root's content takes: its placed controls' extents and what its
// aligned controls need.
QSize ContentSize(const TWinControl *Root);
// The text a button, check box or group title shows for its caption: "&Sair" is "Sair".
QString ShownCaption(const QString &Caption);
