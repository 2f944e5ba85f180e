/*
 * Keeps track of who fights on which side, creates and removes characters, and picks targets. Team
 * 1 is the player side and 99 the monsters; other numbers are treated as the opponent side.
 * CreateCharacter takes a character from the spawn object or the world, initialises it, files it
 * through SetCharacter and then tells the listeners. Lists and slots hold weak pointers, so an
 * entry can turn null at any time and readers must test it. Both enemy searches share the member
 * buffers Candidates_ and SortKeys_, so neither may run inside the other. Init must run before
 * characters can reach the manager through the service registry.
 */
#include "Ashenwarden/Battle/TeamManager.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/ObjectPool/PooledCharacter.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Control/Feedback/FloatingFeedback.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Character/QVMonsterCharacter.h"
#include "Ashenwarden/Character/QVPetCharacter.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Character/QVSoulCharacter.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/Physics/PrimitiveComponent.h"

// Weak, so it does not keep the manager alive; Get answers null once the manager is destroyed.
TWeakObjectPtr<UTeamManager> UTeamManager::Instance;

namespace
{
	FVector LocationOf(const AQVCharacter* Character)
	{
		// A character without a root component counts as standing at the world origin, so
		// distances to it are measured from there.
		return Character->GetRootComponent() ? Character->GetActorLocation() : FVector::ZeroVector;
	}

	// The capsule radius times the smaller of the capsule's X and Y scale; 0 without a capsule.
	float ScaledCapsuleRadius(const AQVCharacter* Character)
	{
		const UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
		if (!Capsule)
		{
			return 0.0f;
		}
		const FVector Scale = Capsule->GetComponentScale();
		// The smaller scale keeps the radius inside an unevenly scaled capsule: radius 40 with
		// scale X 1.5 and Y 1.2 gives 48. The Z scale plays no part, in keeping with the flat
		// distances used for targeting.
		return Capsule->GetUnscaledCapsuleRadius() * float(std::min(Scale.X, Scale.Y));
	}

	float FindEnemyRange(const AQVCharacter* Character)
	{
		const UCharacterStatusComponent* Status = Character->GetCharacterStatus();
		// Without a status component the search range is 0, so only targets whose radii reach the
		// character remain in range.
		return Status ? Status->GetFindEnemyRange() : 0.0f;
	}

	// Compares by the object each entry still points to. Entries of destroyed objects are neither
	// matched nor cleaned up, so Object must not be null, or it would match one of them.
	template <typename T>
	void AddUniqueWeak(TArray<TWeakObjectPtr<T>>& List, T* Object)
	{
		for (const TWeakObjectPtr<T>& Entry : List)
		{
			if (Entry.Get() == Object)
			{
				return;
			}
		}
		List.Add(Object);
	}

	// Removes every entry of the object, moving the last entry into each hole.
	template <typename T>
	void RemoveSwapWeak(TArray<TWeakObjectPtr<T>>& List, const T* Object)
	{
		// Runs from the back so that the entry moved into a hole has already been tested. Removing
		// A from A, B, A, C first gives A, B, C and then C, B: all copies are gone, but the order
		// is not kept.
		for (int32 Index = List.Num() - 1; Index >= 0; --Index)
		{
			if (List[Index].Get() == Object)
			{
				List.RemoveAtSwap(Index, 1, false);
			}
		}
	}
}

bool QVSort::FCharacterAggroSortPredicate::operator()(const AQVCharacter& A, const AQVCharacter& B) const
{
	// A is tested first so that two dead characters compare as equal. Testing B first would put
	// each of them before the other, which breaks the strict ordering a sort needs.
	if (A.IsDead())
	{
		return false;
	}
	if (B.IsDead())
	{
		return true;
	}
	const float DistA = float(FVector::DistSquared2D(LocationOf(&A), Location));
	const float DistB = float(FVector::DistSquared2D(LocationOf(&B), Location));
	return DistA < DistB;
}

// Reads the death state and flat distance of each character once into a key, sorts the keys and
// writes the characters back in that order, so comparisons do not query the actors again. Entries
// must not be null. Scratch belongs to the caller and is left empty, which lets its memory serve
// the next sort.
void QVSort::SortByAggro(TArray<AQVCharacter*>& Characters, const FVector& Location, TArray<FCharacterAggroKey>& Scratch)
{
	Scratch.Reset();
	Scratch.Reserve(Characters.Num());
	for (AQVCharacter* Character : Characters)
	{
		FCharacterAggroKey Key;
		Key.Character = Character;
		Key.bDead = Character->IsDead();
		Key.DistanceSquared = float(FVector::DistSquared2D(LocationOf(Character), Location));
		Scratch.Add(Key);
	}
	Scratch.Sort();
	for (int32 Index = 0; Index < Scratch.Num(); ++Index)
	{
		Characters[Index] = Scratch[Index].Character;
	}
	Scratch.Reset();
}

UTeamManager::UTeamManager()
{
	SpawnPointTries = 10;
	SpawnPointRadius = 100;
}

UTeamManager::~UTeamManager()
{
	// BeginDestroy clears this flag, so the character world is uninstalled here only when that has
	// not happened yet.
	if (bServesCharacterWorld)
	{
		TQVServices<IQVCharacterWorld>::Uninstall(this);
	}
	TQVServices<IQVCompanionServices>::Uninstall(this);
}

void UTeamManager::PostInitProperties()
{
	Super::PostInitProperties();
	// The class default object is a template and not a working manager, so it must not become
	// Instance. Of the real managers the one constructed last wins.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		PostCDOContruct();
		return;
	}
	Instance = this;
}

void UTeamManager::PostCDOContruct()
{
	if (Instance.Get() == this)
	{
		Instance.Reset();
	}
}

void UTeamManager::BeginDestroy()
{
	if (bServesCharacterWorld)
	{
		TQVServices<IQVCharacterWorld>::Uninstall(this);
		bServesCharacterWorld = false;
	}
	TQVServices<IQVCompanionServices>::Uninstall(this);
	Super::BeginDestroy();
}

UTeamManager* UTeamManager::Get()
{
	return Instance.Get();
}

void UTeamManager::Init()
{
	// The spawn object may not exist yet at this point; GetSpawnObject looks again on demand. The
	// text classes are filled in before the services are installed, so a service call finds the
	// spawn object prepared.
	SpawnObj_ = AQVSpawnObject::Find(this);
	FloatingFeedback::FillSpawnObjectClasses(SpawnObj_.Get());
	TQVServices<IQVCharacterWorld>::Install(this);
	bServesCharacterWorld = true;
	TQVServices<IQVCompanionServices>::Install(this);
}

AQVSpawnObject* UTeamManager::GetSpawnObject()
{
	// Covers both a spawn object that came after Init and one destroyed with its level. The new
	// one starts with its own class fields, hence the second FillSpawnObjectClasses.
	if (!SpawnObj_.Get())
	{
		SpawnObj_ = AQVSpawnObject::Find(this);
		FloatingFeedback::FillSpawnObjectClasses(SpawnObj_.Get());
	}
	return SpawnObj_.Get();
}

bool UTeamManager::SpawnFloatingDamage(AActor* Owner, const FTransform& Transform, const QVUnitInt& Value, const FLinearColor& Color,
	EDamageStatusBits Bits)
{
	AQVSpawnObject* SpawnObject = GetSpawnObject();
	// The returned text converts to bool: true means that a text was really handed out, false that
	// the spawn object is missing or refused it.
	return SpawnObject && SpawnObject->SpawnFloatingDamage(Owner, Transform, Value, Color, Bits);
}

bool UTeamManager::SpawnFloatingStatus(AActor* Owner, const FTransform& Transform, const FLinearColor& Color, EDamageStatusBits Bits)
{
	AQVSpawnObject* SpawnObject = GetSpawnObject();
	return SpawnObject && SpawnObject->SpawnFloatingStatus(Owner, Transform, Color, Bits);
}

// ---- Player slots ----

AQVPlayerCharacter* UTeamManager::SpawnPlayerCharacter(const FTransform& Transform)
{
	AQVSpawnObject* SpawnObject = GetSpawnObject();
	return SpawnObject ? SpawnObject->SpawnPlayerCharacter(Transform) : nullptr;
}

AQVCharacter* UTeamManager::GetPlayerCharacter(int32 TeamID) const
{
	// Every team number other than 1 reads the opponent slot, 99 included; monsters are reached
	// through GetCharacters instead.
	return TeamID == 1 ? PlayerCharacter_.Get() : OpponentCharacter_.Get();
}

void UTeamManager::SetPlayerCharacter(int32 TeamID, AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	// The team is set before the slot, and the other slot is cleared if it held the same
	// character, so nobody stands on both sides. Setting the current player with team 2 makes it
	// the opponent and leaves the player slot empty. SetCharacter does not fill these slots; it
	// files players in separate lists.
	Character->SetTeamID(TeamID);
	if (TeamID == 1)
	{
		PlayerCharacter_ = Character;
		if (OpponentCharacter_.Get() == Character)
		{
			OpponentCharacter_.Reset();
		}
	}
	else
	{
		OpponentCharacter_ = Character;
		if (PlayerCharacter_.Get() == Character)
		{
			PlayerCharacter_.Reset();
		}
	}
}

// ---- Team lists ----

TArray<AQVCharacter*> UTeamManager::Live(const TArray<TWeakObjectPtr<AQVCharacter>>& List)
{
	TArray<AQVCharacter*> Out;
	Out.Reserve(List.Num());
	for (const TWeakObjectPtr<AQVCharacter>& Entry : List)
	{
		// Adds a null for each entry whose character is gone, so the result has the length and
		// order of the list and callers must test each element.
		Out.Add(Entry.Get());
	}
	return Out;
}

TArray<AQVCharacter*> UTeamManager::GetCharacters(int32 TeamID) const
{
	if (TeamID == 99)
	{
		return Live(Monsters_);
	}
	TArray<AQVCharacter*> One;
	// A player side is always answered with exactly one element, which is null while its slot is
	// empty.
	One.Add(TeamID == 1 ? PlayerCharacter_.Get() : OpponentCharacter_.Get());
	return One;
}

TArray<AQVCharacter*> UTeamManager::GetBosses() const
{
	return Live(Bosses_);
}

int32 UTeamManager::GetEnemyTeamID(int32 TeamID) const
{
	const FStageRow* Row = GetBattleStageServices().GetStageRow();
	if (!Row)
	{
		return 0;
	}
	if (TeamID == 1)
	{
		// Reads as (Pvp or Advancement) ? 2 : 99: team 1 faces the opponent in those two stage
		// types and monsters in the others. Every other team faces team 1, and without a stage row
		// the answer is 0.
		return Row->StageType == EBattleKind::Pvp || Row->StageType == EBattleKind::Advancement ? 2 : 99;
	}
	return 1;
}

void UTeamManager::GetTeamCharacters(UWorld* World, int32 TeamID, TArray<AQVCharacter*>& Out)
{
	Out.Reset();
	for (AQVCharacter* Character : GetCharacters(TeamID))
	{
		// This is where the null elements of GetCharacters drop out, along with the dead, so the
		// result can be used without further tests.
		if (Character && !Character->IsDead())
		{
			Out.Add(Character);
		}
	}
}

// ---- Creation and removal ----

AQVCharacter* UTeamManager::CreateCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float SizeFactor,
	const FTransform& Transform, UClass* CharacterClass)
{
	AQVSpawnObject* SpawnObject = GetSpawnObject();
	if (!SpawnObject)
	{
		return nullptr;
	}
	AQVCharacter* Character = nullptr;
	// A usable class overrides the category and spawns straight from the world. A null class, or
	// one that is not an AQVCharacter, falls through to the pools.
	if (CharacterClass && CharacterClass->IsChildOf(AQVCharacter::StaticClass()))
	{
		UWorld* World = GetWorld();
		if (!World)
		{
			return nullptr;
		}
		Character = World->SpawnActor<AQVCharacter>(CharacterClass, Transform.GetLocation(), Transform.Rotator());
		if (!Character)
		{
			return nullptr;
		}
		// A character of a pooled kind that did not come out of a pool still needs its finishing
		// step; the pool route has already done this inside the spawn object.
		if (APooledCharacter* Pooled = Cast<APooledCharacter>(static_cast<UObject*>(Character)))
		{
			Pooled->FinishSpawnFromPool(false, Transform);
		}
	}
	else
	{
		switch (Category)
		{
		case ECharacterCategory::Player:
			Character = SpawnObject->SpawnPlayerCharacter(Transform);
			break;
		case ECharacterCategory::Pet:
			Character = SpawnObject->SpawnPetCharacter(Transform);
			break;
		case ECharacterCategory::Soul:
			Character = SpawnObject->SpawnSoulCharacter(Transform);
			break;
		case ECharacterCategory::Monster:
			Character = SpawnObject->SpawnMonsterCharacter(Transform);
			break;
		default:
			return nullptr;
		}
		if (!Character)
		{
			return nullptr;
		}
	}
	// The order matters: SetCharacter files by team, category and boss state, which must be
	// initialised first, and listeners are told last, when the character can already be found in
	// the lists.
	Character->InitCharacter(TeamID, Category, CharacterID, SizeFactor);
	SetCharacter(Character);
	AnnounceSpawn(Character);
	return Character;
}

void UTeamManager::AddDamageLog(AQVCharacter* Attacker, const FDamageParam& DamageParam, const QVUnitInt& Damage)
{
	// The stage manager keeps the log; without one the entry is dropped.
	if (UBattleStageManager* Stages = UBattleStageManager::_Instance.Get())
	{
		Stages->AddDamageLog(Attacker, DamageParam, Damage);
	}
}

void UTeamManager::AnnounceSpawn(AQVCharacter* Character)
{
	UWorld* World = GetWorld();
	if (IQVCharacterSpawnListener* Mode = World ? dynamic_cast<IQVCharacterSpawnListener*>(World->GetAuthGameMode()) : nullptr)
	{
		Mode->CharacterSpawnComplete(Character);
	}
	// A dynamic_cast of null gives null, so a missing stage manager needs no test of its own. The
	// game mode is told before it.
	if (IQVCharacterSpawnListener* Stages = dynamic_cast<IQVCharacterSpawnListener*>(UBattleStageManager::_Instance.Get()))
	{
		Stages->CharacterSpawnComplete(Character);
	}
}

void UTeamManager::SetCharacter(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	const int32 TeamID = Character->GetTeamID();
	// Decided by team before category, so whatever joins team 99 lands in Monsters_. A boss is put
	// in both lists, which is why removal has to clear both.
	if (TeamID == 99)
	{
		AddUniqueWeak(Monsters_, Character);
		if (Character->IsBoss())
		{
			AddUniqueWeak(Bosses_, Character);
		}
		return;
	}
	const bool bPlayerSide = TeamID == 1;
	switch (Character->GetCharacterCategory())
	{
	case ECharacterCategory::Player:
		AddUniqueWeak(bPlayerSide ? Players_ : OpponentPlayers_, Character);
		break;
	// Each side has a single pet slot and a new pet replaces the old one, whereas for souls the
	// first of a kind keeps its place.
	case ECharacterCategory::Pet:
		(bPlayerSide ? Pet_ : OpponentPet_) = Character;
		break;
	case ECharacterCategory::Soul:
	{
		TMap<int32, TWeakObjectPtr<AQVCharacter>>& Souls = bPlayerSide ? Souls_ : OpponentSouls_;
		const int32 Kind = GetSoulKind(Character);
		if (!Souls.Contains(Kind))
		{
			Souls.Add(Kind, Character);
		}
		break;
	}
	default:
		break;
	}
}

void UTeamManager::RemoveMonsterCharacter(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	// Takes the character out of the team's passives and lists only; it is not ended here, as
	// ResetMonsters does with EndCharacter.
	RemoveTeamPassiveSkill(Character);
	RemoveSwapWeak(Monsters_, Character);
	RemoveSwapWeak(Bosses_, Character);
}

void UTeamManager::RemoveTeamPassiveSkill(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	for (auto& Entry : GetTeamPassiveSkills(Character->GetTeamID()))
	{
		Entry.Value.RemovePassiveContainer(Character);
	}
}

void UTeamManager::ResetMonsters()
{
	// Walks the copy that Live makes, so a monster that leaves Monsters_ while it is being ended
	// cannot disturb the loop.
	for (AQVCharacter* Monster : Live(Monsters_))
	{
		if (Monster)
		{
			Monster->EndCharacter();
		}
	}
	Monsters_.Reset();
	Bosses_.Reset();
	EnemyTeamPassiveSkill_.Empty();

	// Uses the known spawn object without searching for a new one: with none at hand there are no
	// texts to collect.
	AQVSpawnObject* SpawnObject = SpawnObj_.Get();
	USharedObjectPool* Shared = SpawnObject ? SpawnObject->GetSharedObjectPool() : nullptr;
	if (!Shared)
	{
		return;
	}
	// The floating texts in use: collected first, then returned, so that the pool's list stays
	// still while it is walked.
	const UClass* TextClasses[] = {SpawnObject->FloatingTextDamageClass_, SpawnObject->FloatingTextStatusClass_,
		SpawnObject->FloatingLevelUpClass_};
	TArray<APooledActor*> Texts;
	for (APooledActor* Object : Shared->GetObjectArray())
	{
		if (!IsValid(Object) || !Object->IsSpawnedInPool())
		{
			continue;
		}
		for (const UClass* TextClass : TextClasses)
		{
			if (TextClass && Object->IsA(TextClass))
			{
				Texts.Add(Object);
				// One match is enough. If two of the classes are equal or related, going on would
				// list the text twice and return it twice.
				break;
			}
		}
	}
	for (APooledActor* Text : Texts)
	{
		Text->ReturnToPool();
	}
}

// ---- Enemy choice ----

AQVCharacter* UTeamManager::FindHighPriorityEnemy(AQVCharacter* Character)
{
	if (!Character)
	{
		return nullptr;
	}
	TArray<AQVCharacter*>& Candidates = Candidates_;
	Candidates.Reset();
	if (Character->GetTeamID() == 1)
	{
		for (const TWeakObjectPtr<AQVCharacter>& Monster : Monsters_)
		{
			Candidates.Add(Monster.Get());
		}
		if (AQVCharacter* Opponent = OpponentCharacter_.Get())
		{
			Candidates.Add(Opponent);
		}
	}
	else
	{
		// Teams other than 1 have a single possible target, the player slot. It may be null or the
		// searcher itself; the loop below skips both.
		Candidates.Add(PlayerCharacter_.Get());
	}
	const FVector Location = LocationOf(Character);
	const float SelfRadius = ScaledCapsuleRadius(Character);
	const float Range = FindEnemyRange(Character);
	// The range filter reads each candidate's place once; the sort keys keep it.
	TArray<QVSort::FCharacterAggroKey>& Keys = SortKeys_;
	Keys.Reset();
	for (AQVCharacter* Candidate : Candidates)
	{
		if (!Candidate || Candidate == Character)
		{
			continue;
		}
		const double DistanceSquared = FVector::DistSquared2D(LocationOf(Candidate), Location);
		const float CandidateRadius = std::max(Candidate->GetBodyRadius(), ScaledCapsuleRadius(Candidate));
		// Measures from edge to edge on the ground plane: with radii of 40 and 60 and a range of
		// 500, a target is kept up to a centre distance of 600. The larger of body and capsule
		// radius counts, so a big body can be reached from further away.
		if (float(std::sqrt(DistanceSquared)) > SelfRadius + Range + CandidateRadius)
		{
			continue;
		}
		QVSort::FCharacterAggroKey Key;
		Key.Character = Candidate;
		Key.DistanceSquared = float(DistanceSquared);
		Key.bDead = Candidate->IsDead();
		Keys.Add(Key);
	}
	Keys.Sort();
	// Dead candidates are not filtered out earlier, so the front key has to be checked: a dead one
	// in front gives null.
	AQVCharacter* Best = Keys.Num() > 0 && !Keys[0].bDead ? Keys[0].Character : nullptr;
	Keys.Reset();
	Candidates.Reset();
	return Best;
}

AQVCharacter* UTeamManager::FindHighestPriorityEnemy(int32 TeamID, const FVector& Location)
{
	// Differs from FindHighPriorityEnemy in that it searches around a point with no range limit,
	// drops the dead at once, and for team 1 considers only monsters and not the opponent
	// character.
	TArray<AQVCharacter*>& Candidates = Candidates_;
	Candidates.Reset();
	if (TeamID == 1)
	{
		for (const TWeakObjectPtr<AQVCharacter>& Monster : Monsters_)
		{
			AQVCharacter* Candidate = Monster.Get();
			if (Candidate && !Candidate->IsDead())
			{
				Candidates.Add(Candidate);
			}
		}
	}
	else if (AQVCharacter* Player = PlayerCharacter_.Get(); Player && !Player->IsDead())
	{
		Candidates.Add(Player);
	}
	QVSort::SortByAggro(Candidates, Location, SortKeys_);
	AQVCharacter* Best = Candidates.Num() > 0 && !Candidates[0]->IsDead() ? Candidates[0] : nullptr;
	Candidates.Reset();
	return Best;
}

// ---- Team passives ----

void UTeamManager::Character_PrevHit(AQVCharacter* pCharacter)
{
	if (!pCharacter)
	{
		return;
	}
	// Looks up the passives of the character's own team. A team with nothing registered for
	// Hit_Prev has no entry, and Find then gives null, so the hit passes without effect.
	if (FTeamPassiveSkill* Entry = GetTeamPassiveSkills(pCharacter->GetTeamID()).Find(EPassiveActiveConditionType::Hit_Prev))
	{
		Entry->ActivePassiveSkill(GetWorld());
	}
}
