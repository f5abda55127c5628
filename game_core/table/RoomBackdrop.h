#pragma once
// The machine around the table and the room it stands in: surfaces for the table's parts (found
// by name), the cabinet with its marquee, pillars, front trim and chasing bulbs, and the room's
// walls and floor. Only looks: nothing here collides or casts shadows.
namespace RoomBackdrop {

void Build();

}  // namespace RoomBackdrop
