// FQVRunEnd: how a headless run ends and what it leaves: the batch still gathered goes to the
// server (the offline server writes its database with every request it accepts; a network server
// keeps its own), the client's save games are written, and the record is described in one line
// that two runs can be compared by.
//
// Game thread only.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class FEngineLoop;
struct FEventInfo_Detail;
struct FGameData;

class FQVRunEnd
{
public:
	// The longest a run's end waits for the last answers: frames of simulated time, and wall time
	// (a network answer comes at the network's pace).
	static constexpr int32 MaxWaitFrames = 1800;
	static constexpr double MaxWaitSeconds = 10.0;

	// Sends the idle sync when one can go, runs frames until the server has answered everything
	// queued (or the wait runs out), then writes every client save. Returns what was done, for the
	// program's report ("idle sync answered; client saves written; server database ... Loaded").
	static FString SaveRecord(FEngineLoop& Loop, float FrameDelta);

	// "level 3, exp 120, gold 5400, stages last 103 / occupation 102 / offline 103, 42 kills today,
	// 7 item kinds": the fields of a record that do not depend on the clock.
	static FString DescribeRecord(const FGameData& Record);
	// The client's record, and the offline server's when it answers in process:
	// "client <record>; server <record>" ("no record" where there is none).
	static FString DescribeRecord();
	// The bingo boards played, each ", bingo <event> cards [<open keys>] lines taken [<targets>]"
	// (nothing for a board with no card open and no line reward taken).
	static FString DescribeBoards(const TMap<int32, FEventInfo_Detail>& Boards);
	// Once the player has spun: ", roulette cool-down until <time>, prizes held <id> x<count> ..."
	// (the prizes of the roulette the rest of the line does not name).
	static FString DescribeRoulette(const FGameData& Record);
};
