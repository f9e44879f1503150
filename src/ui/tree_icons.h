// The three small pictures of the catalogue tree, drawn by the program itself.
#pragma once

#include <QIcon>

namespace pendrake::ui {

enum class TreeIcon { Type = 2, Group = 3, Kind = 4 };  // numbered as in the image list

// 16 x 16 pictures: a closed folder for a type, a drawing sheet for a group, a stack of
// sheets for the "形式" node.
QIcon treeIcon(TreeIcon which);

}  // namespace pendrake::ui
