// The ctrl.dump section "dungeons": for each content dungeon its tickets and clear grade in the
// client's record beside the in-process offline server's ("same" or both values), so that a run can
// show an enter or a sweep agreeing on both sides.
#pragma once

namespace AwCtrlDumpDungeons
{
	void AddSection();
}
