/*
 * Reads the battle's running counters and hands them to Report as finished lines, changing none of
 * them. The shared pool line needs a spawn object in the given world; the other lines are printed
 * without one, so the command also works outside a battle level.
 */
#include "Ashenwarden/Battle/Spawn/CombatCoreDump.h"

#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVCombatUtil.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Engine/Framework/DebugDraw.h"

namespace AwCombatCoreDump
{
	const TCHAR* const DumpHelp = TEXT("core.dump: spawns by kind, pool hand-outs and returns, range hits and their targets, instant damages, refused battle sounds");

	void DumpCommand(UWorld* RunningWorld, TFunction<void(const FString& Line)> Report)
	{
		const AQVSpawnObject::FSpawnCounts& Spawns = AQVSpawnObject::GetSpawnCounts();
		Report(FString::Printf(TEXT("spawns: %lld characters, %lld weapons, %lld projectiles, %lld gimmicks, %lld drop items, %lld pick-up effects, %lld texts, %lld actors; %lld refused"),
			(long long)Spawns.Characters, (long long)Spawns.Weapons, (long long)Spawns.Projectiles, (long long)Spawns.Gimmicks,
			(long long)Spawns.DropItems, (long long)Spawns.DropAcquireEffects, (long long)Spawns.Texts, (long long)Spawns.Actors,
			(long long)Spawns.Refused));
		if (AQVSpawnObject* Spawner = AQVSpawnObject::Find(RunningWorld))
		{
			int32 Active = 0;
			const TArray<APooledActor*> Objects = Spawner->GetSharedObjectPool()->GetObjectArray();
			for (const APooledActor* Object : Objects)
			{
				// A null entry adds nothing here, though it still counts in the object total
				// printed below.
				Active += Object && Object->IsSpawnedInPool() ? 1 : 0;
			}
			// Characters and gimmicks are left out of the sum, because gimmicks come from the
			// separate pawn pool and characters are not among this pool's objects.
			const int64 HandedOut = Spawns.Weapons + Spawns.Projectiles + Spawns.DropItems + Spawns.DropAcquireEffects + Spawns.Texts + Spawns.Actors;
			// The returned figure is derived, not counted: 12 weapons, 30 projectiles and 8 texts
			// make 50 handed out, and with 6 still out 44 are reported as returned. The spawn
			// counts are not tied to one level while the active count covers this pool only, so
			// objects that went away with an earlier level count as returned too. The maximum
			// keeps the figure from going below zero when more objects are out than were counted.
			Report(FString::Printf(TEXT("shared pool: %d objects of %d classes, %d out; %lld handed out, %lld returned"), Objects.Num(),
				Spawner->GetSharedObjectPool()->TemplateClasses.Num(), Active, (long long)HandedOut,
				(long long)FMath::Max<int64>(HandedOut - Active, 0)));
		}
		else
		{
			Report(TEXT("shared pool: no spawn object in this level"));
		}
		const FQVCombatCounters& Combat = UQVCombatUtil::GetCombatCounters();
		Report(FString::Printf(TEXT("range searches: %lld finding %lld characters; range hits: %lld on %lld targets; single-target hits: %lld"),
			(long long)Combat.RangeSearches, (long long)Combat.RangeSearchHits, (long long)Combat.RangeHits, (long long)Combat.RangeHitTargets,
			(long long)Combat.TargetHits));
		FString Last;
		for (const FString& Name : Combat.LastRangeHitTargets)
		{
			// The separator goes before every name but the first, so two targets read "A, B" and a
			// single one has no comma.
			Last += Last.IsEmpty() ? Name : FString(TEXT(", ")) + Name;
		}
		// An empty list, as before the first range hit, prints "none".
		Report(FString::Printf(TEXT("last range hit: %s"), Last.IsEmpty() ? TEXT("none") : *Last));
		Report(FString::Printf(TEXT("instant damages: %lld on %lld targets; %lld without their row, %lld without an effect"),
			(long long)Combat.InstantDamages, (long long)Combat.InstantDamageTargets, (long long)Combat.InstantDamageMissingRows,
			(long long)Combat.InstantDamageNoEffect));
		Report(FString::Printf(TEXT("battle sounds refused by the caps: %lld (%d started this frame)"), (long long)UQVGameUtil::GetRefusedBattleSounds(),
			UQVGameUtil::GetTotalSoundPlay()));
		Report(FString::Printf(TEXT("debug shapes drawn: %lld"), (long long)FDebugDrawRecorder::Get().GetTotal()));
	}
}
