// The three small pictures of the catalogue tree, drawn by the program itself.
#pragma once

#include <QIcon>
#include <QTreeWidget>

namespace pendrake::ui {

enum class TreeIcon { Type = 2, Group = 3, Kind = 4 };  // numbered as in the image list

// 16 x 16 pictures: a closed folder for a type, a drawing sheet for a group, a stack of
// sheets for the "形式" node.
QIcon treeIcon(TreeIcon which);

// Gives the tree boxed "+" and "−" marks at the nodes that open and close, as the
// catalogue's status text names them ("+ マークで展開して…"), whatever the style's own marks.
void usePlusMinusMarks(QTreeWidget& tree);

}  // namespace pendrake::ui
