#pragma once
// Makes the profile's last committed change durable where the platform keeps files in memory.
// The desktop's SQLite file is durable at its commit (profile_durability.cpp: nothing to do); the
// web's lives in the page's memory and is copied to the browser's IndexedDB
// (profile_durability_web.cpp), after every commit and when the page is hidden or closed.
namespace engine {

// Called after every committed write or batch of the profile.
void ProfileCommitted();

}  // namespace engine
