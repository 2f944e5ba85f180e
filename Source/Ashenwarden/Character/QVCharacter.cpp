/*
 * Runs the shared life of a battle character, from pool to pool. PoolBeginPlay clears the last use
 * and takes a new id, InitCharacter applies the table rows and starts the asset load, and a
 * repeating timer calls AssetLoadComplete, which starts the AI once the assets are there. Tick
 * then drives the character hook, drops lost enemies and finishes an ending character; PoolEndPlay
 * undoes callbacks, timers, physics and buffs. Class records are shared by all characters and
 * remembered per object under a generation number. A ragdoll's flight runs outside Tick, on the
 * mesh's bone update.
 */
#include "Ashenwarden/Character/QVCharacter.h"

#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterDataAssets.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/CharacterStatusComponent.h"
#include "Ashenwarden/Character/QVCharacterWorld.h"
#include "Ashenwarden/Control/Scene/CorpseFragmentBurst.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows_Stage.h"
#include "Ashenwarden/Skill/FloorDecalComponent.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Character/AIController.h"
#include "Engine/Character/WidgetComponent.h"
#include "Engine/Framework/MaterialInterface.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	const TCHAR* HitColorCurvePath = TEXT("CurveFloat'/Game/Tavik/Characters/HitColorCurve.HitColorCurve'");
	const TCHAR* MonsterSpawnFxPath = TEXT("EffectDataAsset'/Game/Tavik/Etc/EA_MonsterSpawn.EA_MonsterSpawn'");

	// The map is a function-local static, so it exists as soon as the first caller needs it,
	// whatever the start-up order of other static objects.
	TMap<const UClass*, FCharacterStaticData>& ClassStaticData()
	{
		static TMap<const UClass*, FCharacterStaticData> Records;
		return Records;
	}

	// Bumped by every change of the class records (an addition can also move the stored ones), so
	// that a character's remembered record is looked up again. Starts above a fresh memo's 0.
	uint64 GClassStaticDataGeneration = 1;
}

// ---- AQVCharacterBase ---------------------------------------------------------------------------

AQVCharacterBase::AQVCharacterBase()
{
	NoNaviMoveOn_ = false;
}

// Without an AI controller, for instance after the pawn was released, there is no path to stop and
// the call does nothing.
void AQVCharacterBase::StopMovement()
{
	if (AAIController* AI = Cast<AAIController>(GetController()))
	{
		AI->StopMovement();
	}
}

// ---- AQVCharacter: construction -----------------------------------------------------------------

const FName AQVCharacter::CharacterStatusComponentName(TEXT("CharacterStatus"));

void AQVCharacter::SetClassStaticData(const UClass* Class, const FCharacterStaticData& Data)
{
	if (Class)
	{
		// Adding a class again replaces its record. Pointers handed out earlier must be fetched
		// again through GetCharacterStaticData, which the new generation forces.
		ClassStaticData().Add(Class, Data);
		++GClassStaticDataGeneration;
	}
}

void AQVCharacter::ClearClassStaticData(const UClass* Class)
{
	ClassStaticData().Remove(Class);
	++GClassStaticDataGeneration;
}

const FCharacterStaticData* AQVCharacter::GetCharacterStaticData() const
{
	const UClass* OwnClass = GetClass();
	// The remembered pointer holds only for the same class and generation; a change to any class's
	// record makes this lookup run again.
	if (StaticDataMemo_ && StaticDataMemoClass_ == OwnClass && StaticDataMemoGeneration_ == GClassStaticDataGeneration)
	{
		return StaticDataMemo_;
	}
	// Every character class has the settings' defaults until its own record is registered.
	static FCharacterStaticData Defaults;
	const FCharacterStaticData* Found = &Defaults;
	// The walk goes from the own class upwards and stops at the first record, so the nearest one
	// wins: a record for a boss base class serves its subclasses until one of them gets its own.
	for (const UClass* Class = OwnClass; Class; Class = Class->GetSuperClass())
	{
		if (const FCharacterStaticData* Data = ClassStaticData().Find(Class))
		{
			Found = Data;
			break;
		}
	}
	StaticDataMemo_ = Found;
	StaticDataMemoClass_ = OwnClass;
	StaticDataMemoGeneration_ = GClassStaticDataGeneration;
	return Found;
}

AQVCharacter::AQVCharacter()
{
	// The kinds that need Tick switch it on in their own constructors.
	PrimaryActorTick.bCanEverTick = false;
	StatusText_CriticalHit_ = FText::FromString(TEXT("Critical"));
}

AQVCharacter::~AQVCharacter() = default;

void AQVCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	// The meshes of battle characters play their anim instances (update, montages, notifies) in
	// their own tick; installed once, unless the engine's owner of animation did so first.
	if (!USkeletalMeshComponent::GetAnimationTicker())
	{
		USkeletalMeshComponent::SetAnimationTicker([](USkeletalMeshComponent& MeshComp, float DeltaSeconds) {
			if (UAnimInstance* Anim = MeshComp.GetAnimInstance<UAnimInstance>())
			{
				Anim->Tick(DeltaSeconds);
			}
		});
	}
	// Covers both ways a character enters the world, so that RunAI finds a controller for placed
	// and for spawned actors.
	AutoPossessAI = EAutoPossessAI::PlacedInWorldOrSpawned;

	HpBarWidget = CreateDefaultSubobject<UWidgetComponent>(TEXT("HpBarWidget"));
	SpeechWidget = CreateDefaultSubobject<UWidgetComponent>(TEXT("SpeechWidget"));
	for (UWidgetComponent* Widget : {HpBarWidget, SpeechWidget})
	{
		if (Widget)
		{
			Widget->SetWidgetSpace(EWidgetSpace::Screen);
			Widget->SetupAttachment(GetMesh());
		}
	}
	UClass* StatusClass = GetCharacterStatusComponentClass();
	// A subclass may answer null or an unrelated class; the plain status component then takes its
	// place, so the cast below has a fitting object.
	if (!StatusClass || !StatusClass->IsChildOf(UCharacterStatusComponent::StaticClass()))
	{
		StatusClass = UCharacterStatusComponent::StaticClass();
	}
	CharacterStatus = Cast<UCharacterStatusComponent>(CreateComponent(StatusClass, CharacterStatusComponentName));
	CharacterMesEffect = CreateDefaultSubobject<UCharacterMesEffectComponent>(TEXT("CharacterMesEffect"));
	FloorDecalComp = CreateDefaultSubobject<UFloorDecalComponent>(TEXT("FloorDecalComponent"));
	if (FloorDecalComp)
	{
		FloorDecalComp->SetupAttachment(GetRootComponent());
	}
	BuffComponent = CreateDefaultSubobject<UCharacterBuffSystemComponent>(TEXT("CharacterBuffSystem"));

	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		// Character meshes are commonly modelled facing +Y, while an actor's forward is +X; a yaw
		// of -90 lines the two up.
		MeshComp->SetRelativeRotation(FRotator(0.0, -90.0, 0.0));
		MeshComp->SetReceivesDecals(false);
		// Taken after the rotation is set, because InitCharacter and SetRagdoll put the mesh back
		// from this copy. Taken earlier, it would turn the mesh sideways on the first set-up.
		BackupMeshTransform_ = FTransform(MeshComp->GetRelativeRotation(), MeshComp->GetRelativeLocation(), MeshComp->GetRelativeScale3D());
	}

	HitColorCurve_ = Cast<UCurveFloat>(StaticLoadObject(UCurveFloat::StaticClass(), HitColorCurvePath));
	if (FCharacterStaticData* Data = const_cast<FCharacterStaticData*>(GetCharacterStaticData()))
	{
		Data->SpawnFxAssetTemplate_ = TSoftObjectPtr<UEffectDataAsset>(FSoftObjectPath(MonsterSpawnFxPath));
		// A path that does not load leaves the reference null instead of naming an asset that is
		// not there.
		if (!Data->SpawnFxAssetTemplate_.LoadSynchronous())
		{
			Data->SpawnFxAssetTemplate_.Reset();
		}
	}
	Tags.AddUnique(FName(TEXT("Character")));
}

UClass* AQVCharacter::GetCharacterStatusComponentClass() const
{
	return UCharacterStatusComponent::StaticClass();
}

void AQVCharacter::BeginDestroy()
{
	// A character destroyed while out of its pool gives its id back, so that nothing resolves to it.
	if (CacheUID_ != 0)
	{
		FQVCharacterUID::ReleaseUID(CacheUID_);
		CacheUID_ = 0;
	}
	Super::BeginDestroy();
}

void AQVCharacter::BeginPlay()
{
	Super::BeginPlay();
}

// ---- Pool ---------------------------------------------------------------------------------------

void AQVCharacter::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		Move->bUseSeparateBrakingFriction = false;
		// The previous use may have ended in another movement mode, so this use starts from the
		// component's default one.
		Move->SetDefaultMovementMode();
	}
	SetEnemyPresent(nullptr);
	EndCharacter_ = false;
	EndCharacterStartTime_ = 0.0f;
	HitColorTime_ = 0.0f;
	DissolveTime_ = 0.0f;
	State_ = ECharState::CS_Stand;
	SpecialStateBitFlag_ = ECharSpecialStateBit::CSS_None;
	bAIPause = false;
	Lock_LookTargetRotation_ = false;
	// Each use gets its own id, so an id kept from the previous use does not lead to the character
	// now living in the same actor.
	CacheUID_ = FQVCharacterUID::NewUID();
	DamageFontOverlapCount_ = 0;
	LastDamageFontTime_ = 0.0f;
	bPrevHitCheck_Flag = true;
	// A re-used actor starts its attacks afresh: nothing of the previous use's attack timing, montage
	// or targets carries over.
	NextAttackTime_ = 0.0f;
	MoveLockTime_ = 0.0f;
	CurrentAttack_ = nullptr;
	LastPlayAnimMontage_ = nullptr;
	SkillTarget_ = nullptr;
	SkillID_ = 0;
	Cach_HitTargets.Reset();
	AttackHitIDs_.Reset();
	DamageMotionBlend_ = 0.0f;
	RagdollAirState_ = ERagdollAirState::None;
	StateSoundEndTimes_.Reset();
}

void AQVCharacter::PoolEndPlay()
{
	// A montage of this use ends with it (its end callbacks run now, for this use), so that no
	// montage, notify or end callback of it reaches the next use of the actor.
	StopAllMontages();
	CurrentAttack_ = nullptr;
	LastPlayAnimMontage_ = nullptr;

	FQVCharacterUID::ReleaseUID(CacheUID_);
	CacheUID_ = 0;

	// The callbacks belong to the owner of this use. They are dropped without being called, so a
	// character pooled in the middle of its death does not report that death's end.
	DeathEndDelegate_.Unbind();
	OnDeathEvent_.Clear();
	OnDamageEvent_.Clear();

	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		// A use can end while the body is still in the air. Left bound, the handler would go on
		// with the bone updates of the next use, and a state other than None would make
		// Ragdoll_AddImpulse refuse its first impulse.
		MeshComp->OnBoneTransformsFinalized.Remove(RagdollAirDelegateHandle_);
	}
	RagdollAirDelegateHandle_.Reset();
	RagdollAirState_ = ERagdollAirState::None;
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		Move->bUseSeparateBrakingFriction = false;
	}

	if (UWorld* World = GetWorld())
	{
		// This also ends the asset polling of InitCharacter, which would otherwise complete a load
		// for a character already back in the pool.
		World->GetTimerManager().ClearAllTimersForObject(this);
	}
	StopMovement();

	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		// BodyExplosion hides the mesh, so it is shown again for the next use.
		MeshComp->SetVisibility(true);
		MeshComp->SetSimulatePhysics(false);
	}
	for (UWidgetComponent* Widget : {HpBarWidget, SpeechWidget})
	{
		if (Widget)
		{
			Widget->SetHiddenInGame(true);
		}
	}
	bIsRagdoll_ = false;
	DissolveTime_ = 0.0f;

	// Called while the character id and its row are still set; both are cleared just below.
	UnloadAsyncLoad();
	ForceSkillQueue_.clear();
	CharacterID_ = 0;
	CharacterDTRow_ = nullptr;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(AssetDataLoadComplete_TimeHandler);
	}
	// The crowd control and buffs of this use end with it.
	if (CharacterMesEffect)
	{
		CharacterMesEffect->ClearData();
	}
	if (BuffComponent)
	{
		BuffComponent->ClearData();
	}
	// The parent's part comes last, when this class has let go of its callbacks, timers and loads.
	Super::PoolEndPlay();
}

// ---- Set-up -------------------------------------------------------------------------------------

void AQVCharacter::InitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID, float Factor)
{
	SetStateStand();
	TeamID_ = TeamID;
	CharacterID_ = CharacterID;
	Factor_ = Factor;

	if (CharacterStatus)
	{
		// The status comes first: the stats, the subclass hook and the immunity flags below are
		// worked out after it, and the flags read its row directly.
		CharacterStatus->InitCharacterStatus(TeamID, Category, CharacterID);
	}
	if (BuffComponent)
	{
		BuffComponent->InitData(this);
	}
	UpdateStat();
	// Subclasses hook in here, before the assets are requested; what they do must not rely on
	// loaded assets. OnAssetLoadComplete is the hook for that.
	OnInitCharacter(TeamID, Category, CharacterID);

	LoadAsyncLoad();
	if (UWorld* World = GetWorld())
	{
		// Polls every 0.1 s until the load is done. AssetLoadComplete stops the timer itself, so
		// the AI starts up to about a tenth of a second after the last asset arrives.
		World->GetTimerManager().SetTimer(AssetDataLoadComplete_TimeHandler, this, &AQVCharacter::AssetLoadComplete, 0.1f, true);
	}

	const FCharacterRow* StatusRow = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	if (StatusRow)
	{
		IgnoreMesmerized_ = StatusRow->IgnoreMesmerized;
		IgnoreFreezeDamage_ = StatusRow->IgnoreFreezeDamage;
		IgnoreAirborn_ = StatusRow->IgnoreAirborn;
	}

	// Placement follows the character row's DataTable row by Name.
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr;
	const FCharacterDTRow* DTRow = Row ? Tables->CharacterDataTable_Find(Row->Name) : nullptr;
	// Both rows are needed. If either is missing, the radii, mesh placement, scale and weight keep
	// the values they had.
	if (Row && DTRow)
	{
		BodyRadius_ = Row->BodyRadius;
		PushRadius_ = Row->PushRadius;
		if (USkeletalMeshComponent* MeshComp = GetMesh())
		{
			MeshComp->SetRelativeLocationAndRotation(DTRow->SkeletalMeshLocation, BackupMeshTransform_.Rotator());
		}
		// The row's scale and the caller's factor multiply: 1.2 with a factor of 1.5 gives a
		// uniform scale of 1.8.
		const double Scale = double(Row->Scale) * double(Factor_);
		SetActorScale3D(FVector(Scale, Scale, Scale));
		Weight_ *= Factor_;
	}
}

void AQVCharacter::AssetLoadComplete()
{
	if (!IsLoadAsyncLoad())
	{
		return;
	}
	if (UWorld* World = GetWorld())
	{
		// Stopped before the steps below, so that they run once per load and not on every poll.
		World->GetTimerManager().ClearTimer(AssetDataLoadComplete_TimeHandler);
	}
	RunAI();
	if (CharacterMesEffect)
	{
		CharacterMesEffect->InitMesEffect(this);
	}
	OnAssetLoadComplete();
	// Set last, after the AI, the crowd control effects and the subclass hook, so the flag stands
	// for a completed set-up and not just for loaded files.
	IsLoad_Completed_ = true;
}

void AQVCharacter::OnAssetLoadComplete()
{
	const int32 Stencil = GetCustomDepthStencilValue();
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->SetRenderCustomDepth(true);
		MeshComp->SetCustomDepthStencilValue(Stencil);
	}
	// The weapons in EquipWeapon_ take the same stencil when they attach their meshes.
	CacheAIController();
}

// ---- Tick ---------------------------------------------------------------------------------------

void AQVCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	OnCharacterTick(DeltaSeconds);
	OnPassiveSkillTick();

	// A dead enemy is dropped, and so is one that went back to its pool alive.
	if (const AQVCharacter* Enemy = EnemyPresent_.Get(); Enemy && (Enemy->IsDead() || !Enemy->IsSpawned()))
	{
		EnemyPresent_ = nullptr;
	}

	// The clock and the class's delay are read only while the character is ending.
	if (EndCharacter_)
	{
		UWorld* World = GetWorld();
		const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
		const FCharacterStaticData* Data = GetCharacterStaticData();
		const float EndDelay = Data ? Data->EndCharacterDelay : 0.0f;
		// With a start at 10 s and a delay of 2 s, the character still stands at exactly 12 s and
		// ends on the first tick after it.
		if (Now - EndCharacterStartTime_ > EndDelay)
		{
			EndCharacter();
			// EndCharacter can send the actor back to its pool or destroy it. The steps below
			// would then work on a character whose use is over.
			if (!IsValid(this) || !IsSpawned())
			{
				return;
			}
		}
	}

	ClearHitIDList();
	HitColor_Tick(DeltaSeconds);
	Dissolve_Tick(DeltaSeconds);

	if (IsDead())
	{
		const FVector Location = GetActorLocation();
		// Keeps a dead body's actor from sinking below height 0; living characters are left to
		// their movement component.
		if (Location.Z < 0.0)
		{
			SetActorLocation(FVector(Location.X, Location.Y, 0.0));
		}
	}
}

void AQVCharacter::TeleportSucceeded(bool)
{
	// The old path leads from the place the character has left, and forces gathered there would
	// push it at the new one, so both are dropped.
	StopMovement();
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		Move->ClearAccumulatedForces();
		Move->SetDefaultMovementMode();
	}
}

// ---- Enemy --------------------------------------------------------------------------------------

AQVCharacter* AQVCharacter::GetEnemyPresent() const
{
	if (BuffComponent)
	{
		// A provocation overrides the chosen enemy while its caster exists. EnemyPresent_ itself
		// is not changed, so the earlier target comes back when the buff ends.
		if (const FCharacterBuffInfo* Provocation = BuffComponent->GetBuffInfo(ECharacterBuffType::Provocation))
		{
			if (AQVCharacter* Caster = Provocation->BuffCauser.Get())
			{
				return Caster;
			}
		}
	}
	return EnemyPresent_.Get();
}

void AQVCharacter::SetEnemyPresent(AQVCharacter* Enemy)
{
	if (!Enemy)
	{
		EnemyPresent_ = nullptr;
		return;
	}
	// A dead or pooled candidate is ignored and the present enemy stays; passing null is the way
	// to clear it. TargetLocation_ is the enemy's place at this moment and does not follow it.
	if (!Enemy->IsDead() && Enemy->IsSpawned())
	{
		EnemyPresent_ = Enemy;
		TargetLocation_ = Enemy->GetActorLocation();
	}
}

bool AQVCharacter::IsCharacterDead(const AQVCharacter* Other) const
{
	// No character at all counts as dead, so callers may pass a lost target without testing it
	// first.
	return Other == nullptr || !IsValid(Other) || Other->IsDead();
}

float AQVCharacter::GetEffectiveRadius() const
{
	float Capsule = 0.0f;
	if (const UCapsuleComponent* CapsuleComp = GetCapsuleComponent())
	{
		const FVector Scale = CapsuleComp->GetComponentScale();
		// The smaller horizontal scale is used, which stays within an unevenly scaled capsule. An
		// unscaled radius of 40 at scale 1.5 gives 60, which wins over a body radius of 50.
		Capsule = CapsuleComp->GetUnscaledCapsuleRadius() * float(FMath::Min(Scale.X, Scale.Y));
	}
	return FMath::Max(GetBodyRadius(), Capsule);
}

float AQVCharacter::GetEnemyDist2D() const
{
	const AQVCharacter* Enemy = EnemyPresent_.Get();
	if (!Enemy)
	{
		return 0.0f;
	}
	const float Dist = float(FVector::Dist2D(GetActorLocation(), Enemy->GetActorLocation()));
	// This is the gap between the two bodies, not between their centres: 500 units apart with
	// radii of 60 and 40 gives 400. It goes below 0 when they overlap, and a missing enemy also
	// answers 0.
	return Dist - GetEffectiveRadius() - Enemy->GetEffectiveRadius();
}

float AQVCharacter::GetStateFloorZ() const
{
	const UCapsuleComponent* CapsuleComp = GetCapsuleComponent();
	const float HalfHeight = CapsuleComp ? CapsuleComp->GetUnscaledCapsuleHalfHeight() : 0.0f;
	// The actor's location is the capsule's centre, so a standing character is half a capsule
	// above the floor: a half height of 90 at scale 1.5 adds 135.
	return STAGE_FLOOR_Z + HalfHeight * float(GetActorScale3D().Z);
}

// ---- Speeds -------------------------------------------------------------------------------------

void AQVCharacter::RefreshMoveSpeed()
{
	const FCharacterRow* Row = CharacterStatus ? CharacterStatus->GetCharacterTable() : nullptr;
	UCharacterMovementComponent* Move = GetCharacterMovement();
	if (!Row || !Move)
	{
		return;
	}
	float Slow = 1.0f;
	for (EMesmerizedState State : {EMesmerizedState::Frost, EMesmerizedState::Slow})
	{
		const FMesmerizedInfo* Info = CharacterMesEffect ? CharacterMesEffect->GetMesmerizedStatePtr(State) : nullptr;
		if (Info && Info->Value > 0.0f)
		{
			// The stronger slow wins, they do not add up: Frost 30 and Slow 50 give 0.7 and 0.5,
			// so 0.5 is kept. The lower limit of 0.01 keeps a value of 100 or more from stopping
			// or reversing the character.
			Slow = FMath::Min(Slow, FMath::Max(1.0f - Info->Value * 0.01f, 0.01f));
		}
	}
	// Worked out from the row's speed each time, so repeated calls do not pile up and a call after
	// the effects end restores full speed.
	Move->MaxWalkSpeed = Row->MoveSpeed * Slow;
}

void AQVCharacter::RefreshAnimationSpeed()
{
	const FMesmerizedInfo* Frost = CharacterMesEffect ? CharacterMesEffect->GetMesmerizedStatePtr(EMesmerizedState::Frost) : nullptr;
	// Frost alone slows the animation; a Slow effect changes the walking speed and leaves the play
	// rate at 1.
	SetAnimaPlayRate(Frost && Frost->Value > 0.0f ? FMath::Max(1.0f - Frost->Value * 0.01f, 0.01f) : 1.0f);
}

void AQVCharacter::SetAnimaPlayRate(float Rate)
{
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->GlobalAnimRateScale = Rate;
		if (UAnimInstance* Anim = MeshComp->GetAnimInstance<UAnimInstance>())
		{
			Anim->SetGlobalAnimRateScale(Rate);
		}
	}
}

void AQVCharacter::SetActorUniformScale(float Scale)
{
	SetActorScale3D(FVector(Scale, Scale, Scale));
}

AActor* AQVCharacter::GetNewProjectile(UClass*, const FTransform&)
{
	// Projectiles come from the projectile manager of the level's spawner, which the combat objects
	// provide; without it there is none.
	return nullptr;
}

// ---- Sounds -------------------------------------------------------------------------------------

void AQVCharacter::PlayStateSound(ECharState State)
{
	USoundCue* const* Cue = StateSounds_.Find(State);
	if (!Cue || !*Cue)
	{
		return;
	}
	UWorld* World = GetWorld();
	const float Now = World ? float(World->GetTimeSeconds()) : 0.0f;
	// The first request of a state in a use stores the current time, so nothing has elapsed and a
	// state with an interval stays silent. Later requests play once the interval has passed since
	// the stored time.
	float& Last = StateSoundEndTimes_.FindOrAdd(State, Now);
	float Interval = 2.0f;
	if (State == ECharState::CS_Attack)
	{
		return;
	}
	if (State == ECharState::CS_Death)
	{
		// With no interval the death sound passes the test even on its first request.
		Interval = 0.0f;
	}
	else if (uint8(State) > 5)
	{
		Interval = 1.0f;
	}
	if (Now - Last >= Interval)
	{
		Last = Now;
		UQVGameUtil::PlayBattleSound(this, *Cue, GetActorLocation(), 1.0f, 1.0f, true);
	}
}

void AQVCharacter::PlaySoundAtLocation(USoundBase* Sound, float Volume)
{
	if (Sound)
	{
		UQVGameUtil::PlayBattleSound(this, Sound, GetActorLocation(), Volume, 1.0f, true);
	}
}

// ---- Ragdoll ------------------------------------------------------------------------------------

void AQVCharacter::SetRagdoll(bool bEnable)
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	// Without a mesh there is no physics to switch, but the flag still follows the request.
	if (!MeshComp)
	{
		bIsRagdoll_ = bEnable;
		return;
	}
	if (bEnable)
	{
		MeshComp->SetMassOverrideInKg(NAME_None, 40.0f, true);
		MeshComp->SetAllBodiesSimulatePhysics(true);
		MeshComp->SetSimulatePhysics(true);
		MeshComp->SetCollisionProfileName(FName(TEXT("Ragdoll")));
		MeshComp->WakeAllRigidBodies();
		bIsRagdoll_ = true;
		return;
	}
	MeshComp->SetAllBodiesSimulatePhysics(false);
	MeshComp->SetSimulatePhysics(false);
	MeshComp->SetCollisionProfileName(FName(TEXT("CharacterMesh")));
	// Read before the actor moves: the simulated body may have travelled away from the capsule,
	// and the actor is brought to where the body lies.
	const FVector MeshLocation = MeshComp->GetComponentLocation();
	SetActorRotation(FRotator::ZeroRotator);
	SetActorLocation(MeshLocation);
	// Simulation can detach the mesh from the capsule. It is attached again where it is, and the
	// next step then gives it its stored relative place.
	MeshComp->AttachToComponent(GetCapsuleComponent(), FAttachmentTransformRules::KeepWorldTransform);
	MeshComp->SetRelativeLocationAndRotation(BackupMeshTransform_.GetLocation(), BackupMeshTransform_.Rotator());
	MeshComp->ResetPhysicsState();
	bIsRagdoll_ = false;
}

bool AQVCharacter::Ragdoll_AddImpulse(const FVector& Impulse)
{
	// One flight at a time: a second impulse would restart the arc in mid-air and bind the bone
	// callback twice, with one handle left to remove it.
	if (RagdollAirState_ != ERagdollAirState::None)
	{
		return false;
	}
	// The minimum of 10 rules out a division by zero and limits the push to ten times the impulse.
	Weight_ = FMath::Max(Weight_, 10.0f);
	const float K = 100.0f / Weight_;
	// The lower limit of 1 keeps the height, and with it the duration, above 0 even for a flat or
	// downward impulse; both serve as divisors below.
	RagdollAir_Height_ = K * FMath::Clamp(float(Impulse.Z), 1.0f, 5000.0f);
	RagdollAir_StartLocation_ = GetActorLocation();
	const FVector Offset(Impulse.X * K, Impulse.Y * K, 0.0);
	RagdollAir_Length_ = float(Offset.Size());
	RagdollAir_Duration_ = RagdollAir_Height_ / 120.0f;
	RagdollAir_C_ = RagdollAir_Duration_ * 0.5f;
	// The arc is Height - A * (t - C)^2, with its peak at half time. Weight 50 and impulse (300,
	// 0, 120) give K 2, height 240, duration 2 s, C 1 and A 240: the body is 0 above its start at
	// 0 s, 240 at 1 s and 0 again at 2 s, moving 300 units per second sideways.
	RagdollAir_A_ = RagdollAir_Height_ / (RagdollAir_C_ * RagdollAir_C_);
	RagdollAir_Velocity2D_ = Offset.GetSafeNormal() * double(RagdollAir_Length_ / RagdollAir_Duration_);
	RagdollAir_Velocity2D_.Z = 0.0;
	RagdollAir_X_ = 0.0f;
	USkeletalMeshComponent* MeshComp = GetMesh();
	if (MeshComp)
	{
		MeshComp->AddImpulse(FVector(0.0, 0.0, FMath::FRandRange(-1000.0f, 1000.0f)), NAME_None, true);
	}
	RagdollAirState_ = ERagdollAirState::Jump;
	UWorld* World = GetWorld();
	RagdollAir_StartTime_ = World ? float(World->GetTimeSeconds()) : 0.0f;
	if (MeshComp)
	{
		RagdollAirDelegateHandle_ = MeshComp->OnBoneTransformsFinalized.AddUObject(this, &AQVCharacter::UpdateRagdollAir);
	}
	return true;
}

void AQVCharacter::UpdateRagdollAir()
{
	RagdollAir_Tick();
}

void AQVCharacter::RagdollAir_Tick()
{
	USkeletalMeshComponent* MeshComp = GetMesh();
	UWorld* World = GetWorld();
	if (!MeshComp || !World)
	{
		return;
	}
	const float Now = float(World->GetTimeSeconds());
	const float DeltaSeconds = World->GetDeltaSeconds();
	static const FName RagdollAirTraceName(TEXT("RagdollAir"));
	FCollisionQueryParams Params(RagdollAirTraceName, false, this);
	// Looks for a floor from Reach above the point to Reach below it, and takes it only at or
	// above the given height. A body at 120 is lifted onto a floor at 130, while one at 100 is
	// ignored, so the trace does not pull it down.
	auto TraceFloor = [&](const FVector& At, double Reach, double& InOutZ) {
		FHitResult Hit;
		if (World->LineTraceSingleByChannel(Hit, At + FVector(0.0, 0.0, Reach), At - FVector(0.0, 0.0, Reach), ECC_WorldStatic, Params) &&
			Hit.ImpactPoint.Z >= InOutZ)
		{
			InOutZ = Hit.ImpactPoint.Z;
			return true;
		}
		return false;
	};
	auto ActorFollowsMesh = [&](bool bClampZ) {
		const FVector MeshLocation = MeshComp->GetComponentLocation();
		FVector ActorLocation = GetActorLocation();
		if (CharacterDTRow_)
		{
			const FVector Scale = GetActorScale3D();
			const FVector& Offset = CharacterDTRow_->SkeletalMeshLocation;
			// Undoes the mesh offset to find the actor from the body: with an offset of -90 in Z
			// and a scale of 1.5, a mesh at height 10 puts the actor at 145. Without a row only
			// the height follows, by half the capsule.
			ActorLocation = FVector(MeshLocation.X - Scale.X * Offset.X, MeshLocation.Y - Scale.Y * Offset.Y, MeshLocation.Z - Scale.Z * Offset.Z);
		}
		else
		{
			const UCapsuleComponent* CapsuleComp = GetCapsuleComponent();
			ActorLocation.Z = MeshLocation.Z + (CapsuleComp ? CapsuleComp->GetScaledCapsuleHalfHeight() : 0.0f);
		}
		if (bClampZ && ActorLocation.Z < 0.0)
		{
			ActorLocation.Z = 0.0;
		}
		SetActorLocation(ActorLocation);
	};

	if (RagdollAirState_ == ERagdollAirState::Jump)
	{
		RagdollAir_X_ += DeltaSeconds;
		const float T = RagdollAir_X_ - RagdollAir_C_;
		FVector Location = MeshComp->GetComponentLocation() + RagdollAir_Velocity2D_ * double(DeltaSeconds);
		bool bLanded = RagdollAir_X_ >= RagdollAir_Duration_;
		// At the end the start height is used instead of the arc, since a long frame can run past
		// the duration and the formula would give a point below the start.
		double Z = bLanded ? RagdollAir_StartLocation_.Z : RagdollAir_StartLocation_.Z + (RagdollAir_Height_ - T * T * RagdollAir_A_);
		Location.Z = Z;
		// A floor reached before the arc is over, such as a raised ledge, ends the flight early at
		// that floor's height.
		if (TraceFloor(Location, 200.0, Z))
		{
			bLanded = true;
		}
		Location.Z = Z;
		MeshComp->SetWorldLocation(Location);
		ActorFollowsMesh(false);
		if (bLanded)
		{
			RagdollAirState_ = ERagdollAirState::Landing;
			RagdollAir_LandingStartTime_ = Now;
		}
		return;
	}
	if (RagdollAirState_ == ERagdollAirState::Landing)
	{
		FVector Location = MeshComp->GetComponentLocation();
		double Z = Location.Z;
		// The longer reach of 500 finds a floor further above a body that has sunk into it. This
		// repeats on each bone update until the landing second is over.
		if (TraceFloor(Location, 500.0, Z))
		{
			Location.Z = Z;
			MeshComp->SetWorldLocation(Location);
		}
		ActorFollowsMesh(true);
		if (Now - RagdollAir_LandingStartTime_ > 1.0f)
		{
			MeshComp->OnBoneTransformsFinalized.Remove(RagdollAirDelegateHandle_);
			RagdollAirDelegateHandle_.Reset();
			RagdollAirState_ = ERagdollAirState::None;
			// The delegate is moved out and the flight state closed before the call, because the
			// callback may pool this character or bind a new delegate, and neither may be undone
			// afterwards.
			FQVCharacterDeathEndDelegate Pending = MoveTemp(DeathEndDelegate_);
			DeathEndDelegate_.Unbind();
			Pending.ExecuteIfBound();
		}
	}
}

// ---- Body explosion -----------------------------------------------------------------------------

void AQVCharacter::BodyExplosion()
{
	StopMovement();
	// Without a game instance there is no burst to show, so the character goes straight back to
	// its pool.
	if (!GetGameInstance())
	{
		ReturnToPool();
		return;
	}
	// The body hides behind its death effect and bursts into the pooled corpse fragments of its row.
	if (!CharacterDTRow_)
	{
		return;
	}
	BodyExplosionVFX();
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->SetVisibility(false);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// A frozen body uses the default fragments even if its row names others.
	const bool bFrozen = CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Freeze);
	const FName Key = CharacterDTRow_->CorpseFragment.IsNone() || bFrozen ? FName(TEXT("Default")) : CharacterDTRow_->CorpseFragment;
	const FCorpseFragmentDTRow* Row = Tables ? Tables->CorpseFragmentDataTable_Find(Key) : nullptr;
	if (!Row)
	{
		ReturnToPool();
		return;
	}
	// The pieces fly from the last hit towards the body (no direction without a hit).
	const FVector FromHit = LastHitLocation_.IsZero() ? FVector::ZeroVector : (GetActorLocation() - LastHitLocation_).GetSafeNormal();
	const int32 Fragments = CorpseFragmentBurst::Burst(this, *Row, float(GetActorScale3D().X), FromHit);
	FEngineEventLog::Get().Add(TEXT("CorpseFragment"), GetName(), FString::Printf(TEXT("%s fragments=%d"), *Key.ToString(), Fragments));
}

void AQVCharacter::BodyExplosionVFX()
{
	if (CharacterMesEffect)
	{
		CharacterMesEffect->PlayDeathEffect(GetActorLocation());
	}
}

void AQVCharacter::CreateDynamicMaterial()
{
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		MeshComp->CreateDynamicMaterialInstance(0);
	}
}

// ---- IQVCharacterHost ---------------------------------------------------------------------------

void AQVCharacter::StopMovement()
{
	AQVCharacterBase::StopMovement();
}

void AQVCharacter::StopAllMontages()
{
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		if (UAnimInstance* Anim = MeshComp->GetAnimInstance<UAnimInstance>())
		{
			// A blend-out time of 0 ends the montages at once; PoolEndPlay needs that, as a blend
			// would still be running in the next use.
			Anim->StopAllMontages(0.0f);
		}
	}
}

void AQVCharacter::StopActiveMovement()
{
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		// Acts on the movement component itself, whereas StopMovement goes through the AI
		// controller and its path.
		Move->StopActiveMovement();
	}
}

USceneComponent* AQVCharacter::SpawnAttachedEffect(const FString&, bool, FName, const FVector&, const FVector&) { return nullptr; }
void AQVCharacter::ActivateEffect(USceneComponent*, bool) {}
void AQVCharacter::ReleaseEffect(USceneComponent*) {}
void AQVCharacter::SpawnEffectAtLocation(const FString& AssetPath, const FVector&, const FVector&)
{
	FEngineEventLog::Get().Add(TEXT("Effect"), GetName(), AssetPath);
}
void AQVCharacter::SpawnEffectData(const FString& EffectDataAssetPath)
{
	// A path that gives no effect data asset spawns nothing.
	const TSoftObjectPtr<UEffectDataAsset> Ref{FSoftObjectPath(EffectDataAssetPath)};
	// An asset already in memory is used as it is; otherwise the load blocks the calling thread
	// until it is done. An empty path skips both.
	UEffectDataAsset* Data = Ref.IsNull() ? nullptr : Ref.Get() ? Ref.Get() : Ref.LoadSynchronous();
	if (Data)
	{
		Data->SpawnParticleSystem(GetMesh());
	}
}
