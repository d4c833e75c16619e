#pragma once
// The buttons of a radio group, shared by the standard and the suite radio groups.
#include <QStringList>

class QButtonGroup;
class QWidget;

namespace radiobuttons {

// Replaces the group's buttons with one per caption, down Columns columns of the grid
// layout of Owner; button ids are the item indexes.
void Reconstroi(QButtonGroup *Group, QWidget *Owner, const QStringList &Captions, int Columns);
// Checks the button of Index, or none for -1, without the group's toggle being taken
// as the user's choice (the caller holds its own "setting" flag around it).
void Marca(QButtonGroup *Group, int Index);

} // namespace radiobuttons
