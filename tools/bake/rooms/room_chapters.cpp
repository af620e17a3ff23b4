/*
 * Matches room drawings with the chapters that list them, and queues one job for each listed room.
 * PlanRooms gathers the drawings by id, then PlanChapter takes them out of that map as it meets
 * their ids in chapters.xml, so what is left at the end belongs to no chapter. Chapter rows are
 * added at once, while the room's rules and its baking wait for the job.
 */
#include "rooms/room_chapters.h"

#include <fmt/core.h>

#include "config/tables.h"
#include "engine/io/files.h"
#include "rooms/room_baker.h"
#include "rooms/room_rules.h"

namespace bake {
namespace {

using Drawings = std::map<int, std::shared_ptr<const Drawing>>;

void PlanRoom(const std::shared_ptr<const Drawing>& drawing, Workshop& workshop) {
  workshop.typeface.Check(*drawing);
  std::string input = ToXml(drawing->Root());
  const Room room(drawing);
  if (Files::Exists(workshop.content / "levels" / drawing->Path().filename()))
    drawing->Fail(drawing->Root(), "a collage level has the same id");
  if (!Files::Exists(workshop.content / "bundles/levelbgm" / (room.music + ".score")))
    drawing->Fail(drawing->Root(), fmt::format("unknown music \"{}\"", room.music));
  // The job has its own copy of the room because PlanRoom may have returned before it runs. The
  // typeface is held by reference, so the workshop must outlive its jobs.
  workshop.Add(drawing->Path(), std::move(input), [room, &typeface = workshop.typeface](Output& output) {
    CheckRoom(room);
    BakeRoom(room, typeface, output);
  });
}

/// Takes the chapter's rooms out of `unclaimed`.
void PlanChapter(const Source& source, Element chapter, Drawings& unclaimed, Workshop& workshop) {
  cfg::ChapterListItem listed;
  listed.Mode2ChapterId = source.Integer(chapter, "id");
  workshop.rows.Add<cfg::TbChapterList>(listed);
  // A chapter that is listed but has no row is shown as coming soon.
  if (!chapter.child("room")) return;

  cfg::mode2::ChapterMode2 row;
  row.ChapterId = *listed.Mode2ChapterId;
  row.ChapterName = workshop.rows.AddText(source.Text(chapter, "name"));
  row.AuthorName = source.Text(chapter, "author");
  for (const Element entry : chapter.children("room")) {
    // Taking the id out makes a second mention fail too, in this chapter or a later one. Fail must
    // not return, since an empty node has no key.
    const auto room = unclaimed.extract(source.Integer(entry, "id"));
    if (!room) source.Fail(entry, "unknown or duplicate room id");
    row.LevelIdList.push_back(room.key());
    PlanRoom(room.mapped(), workshop);
  }
  workshop.rows.Add<cfg::mode2::TbChapterMode2>(row);
}

}  // namespace

void PlanRooms(Workshop& workshop) {
  Drawings unclaimed;
  for (const auto& path : FilesIn(workshop.content / "rooms", ".svg")) {
    const auto drawing = workshop.OpenDrawing(path);
    if (!unclaimed.emplace(drawing->Id(), drawing).second) drawing->Fail(drawing->Root(), "duplicate room id");
  }
  // Without rooms, chapters.xml is not opened and no chapter is listed.
  if (unclaimed.empty()) return;

  const Source chapters(workshop.content / "rooms/chapters.xml");
  workshop.typeface.Check(chapters);
  for (const Element chapter : chapters.Root().children("chapter")) PlanChapter(chapters, chapter, unclaimed, workshop);
  for (const auto& [id, drawing] : unclaimed) drawing->Fail(drawing->Root(), "no chapter holds this room");
}

}  // namespace bake
