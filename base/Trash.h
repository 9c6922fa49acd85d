#pragma once

// Files moved out of the way without being lost: into the desktop's trash, in the freedesktop.org trash
// layout (files/ and info/ with a .trashinfo per item), where a file manager lists them and can put them
// back; where there is no trash, into a folder beside them.

#include <cstddef>
#include <filesystem>

namespace tavrelo {

struct TrashPlaces {
  // The home trash, $XDG_DATA_HOME/Trash. Empty when there is no user home: then no trash is used at all,
  // not even a file system's own.
  std::filesystem::path homeTrash = {};
  // Whether a file system other than the home trash's may be given a trash of its own at its top folder
  // ($topdir/.Trash-$uid), as file managers do; off, the files go beside the folder instead.
  bool topFolderTrash = true;
};

struct MovedFiles {
  size_t files = 0;              // how many went; 0 when there was nothing to move
  std::filesystem::path folder;  // the one folder that holds them now
  bool inTrash = false;          // whether that folder is an item of a trash
};

// Moves the files "folder" holds (its subfolders stay where they are) as one folder, named as "folder" is,
// into the trash of the file system "folder" lies on: the home trash when it is on that file system, else
// the file system's own ($topdir/.Trash/$uid or $topdir/.Trash-$uid). Where there is none it can use, or
// the move there fails, they go into "<folder>-earlier/<date and time>" beside it. A link to the folder
// empties the folder it leads to. The files go by one rename of the folder, whatever their number (the
// folder is made again, empty, with its owner, group and permissions), unless the folder holds subfolders
// or is a mount point: then one rename per file. Throws IoError when the files cannot be moved: then none
// is lost, and some may still be in "folder".
MovedFiles MoveFilesAway(const std::filesystem::path& folder, const TrashPlaces& places);

}  // namespace tavrelo
