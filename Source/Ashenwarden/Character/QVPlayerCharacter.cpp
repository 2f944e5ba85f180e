// AQVPlayerCharacter: construction, life cycle, movement, damage reactions, controller links and the
// stage-to-stage teleport. The skills are in QVPlayerCharacter_Skill.cpp, the looks in
// QVPlayerCharacter_Equip.cpp.
//
// Decisions of this engine: the camera manager's view-pitch limits and the movement's root-motion
// sources do not exist headless (nothing to set or clear); a player start has no capsule here, so
// its half height is that of the engine's default start (92) times its Z scale. A level without the
// start a teleport asks for keeps the hero where it is (one warning) and still fills HP and MP.
#include "Ashenwarden/Character/QVPlayerCharacter.h"

#include <cmath>

#include "Ashenwarden/AI/BattlePlayerAIController.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/CharacterBuffSystemComponent.h"
#include "Ashenwarden/Character/CharacterMesEffectComponent.h"
#include "Ashenwarden/Character/QVPlayerStatusComponent.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Control/Scene/SeeThroughComponent.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Animation/AnimInstance.h"
#include "Engine/Character/WidgetComponent.h"
#include "Engine/Framework/CameraComponents.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/PlayerCameraManager.h"
#include "Engine/Framework/World.h"

DEFINE_LOG_CATEGORY_STATIC(LogQVPlayerCharacter, Log, All);

const FName AQVPlayerCharacter::WingMeshComponentName(TEXT("WingMesh0"));
const FName AQVPlayerCharacter::WingSocketName(TEXT("Bip001-Spine2Wing"));
const FName AQVPlayerCharacter::DefaultWingBoneName(TEXT("Cape_Control_bone"));
const TCHAR* AQVPlayerCharacter::WingIdleAnimPath =
	TEXT("AnimSequence'/Game/Resources/Characters/Players/Wing/Ani/Wing_Idle.Wing_Idle'");

namespace
{
	// The half height of a player start without a capsule of its own.
	constexpr float DefaultPlayerStartHalfHeight = 92.0f;

	// A capsule found on the start wins over the default. Without one, a start scaled to 1.5 in Z
	// counts as 92 * 1.5 = 138 high from centre to floor.
	float PlayerStartHalfHeight(const AActor& Start)
	{
		if (const UCapsuleComponent* Capsule = Start.FindComponentByClass<UCapsuleComponent>())
		{
			return Capsule->GetScaledCapsuleHalfHeight();
		}
		return DefaultPlayerStartHalfHeight * float(Start.GetActorScale3D().Z);
	}

	// Needed beside the size tests in OnDamage: an infinite component would pass "greater than
	// 0.1" and reach the movement as an impulse.
	bool IsFiniteVector(const FVector& V)
	{
		return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
	}
}

// ---- Construction -------------------------------------------------------------------------------

AQVPlayerCharacter::AQVPlayerCharacter()
{
	PrimaryActorTick.bCanEverTick = true;
	AIControllerClass = ABattlePlayerAIController::StaticClass();
	GoCenterS_ = 1.0f;
	UseAIController_ = false;
	Tags.AddUnique(FName(TEXT("Player")));
	UseMpInfinityMode = false;
	CharacterCategory_ = ECharacterCategory::Player;
}

// Marks a hero that the local stick must not steer: MoveTick and IsMoveStick both test the flag.
// Setting it also turns auto play on if the AI controller is already linked; clearing it leaves
// auto play as it is.
void AQVPlayerCharacter::SetOpponentPlayer(bool bOpponent)
{
	Opponent_ = bOpponent;
	if (bOpponent && BattlePlayerAIController_)
	{
		BattlePlayerAIController_->SetIsAutoPlay(true);
	}
}

void AQVPlayerCharacter::PostInitProperties()
{
	Super::PostInitProperties();
	// The class's template object stops here, so the camera, the wing and the other set-up below
	// belong to real instances only.
	if (IsTemplate())
	{
		return;
	}
	SpringArm = CreateDefaultSubobject<USpringArmComponent>(TEXT("SPRINGARM"));
	Camera = CreateDefaultSubobject<UCameraComponent>(TEXT("CAMERA"));
	if (SpringArm)
	{
		SpringArm->SetupAttachment(GetCapsuleComponent());
		SpringArm->bUseAbsoluteRotation = false;
		SpringArm->TargetArmLength = 2000.0f;
		SpringArm->SetRelativeRotation(FRotator(-55.0, 0.0, 0.0));
		// The arm follows the control rotation and the camera merely hangs on it with its own flag
		// off, so the view turns around the hero in one place.
		SpringArm->bUsePawnControlRotation = true;
	}
	if (Camera)
	{
		Camera->SetupAttachment(SpringArm);
		Camera->bUsePawnControlRotation = false;
		Camera->FieldOfView = 90.0f;
		// Scenery between the camera and the hero fades out of the way.
		if (UCameraSeeThroughComponent* SeeThrough = CreateDefaultSubobject<UCameraSeeThroughComponent>(TEXT("CameraSeeThrough")))
		{
			SeeThrough->SetupAttachment(Camera);
		}
	}
	if (UCharacterMovementComponent* Move = GetCharacterMovement())
	{
		Move->bOrientRotationToMovement = false;
		Move->bUseControllerDesiredRotation = false;
		Move->RotationRate = FRotator(0.0, 700.0, 0.0);
		Move->BrakingFrictionFactor = 0.5f;
		Move->BrakingDecelerationWalking = 0.0f;
	}
	// (The pawn takes none of the controller's rotation: this engine's pawns never do.)
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionProfileName(FName(TEXT("PlayerPawn")));
	}
	// The battle camera looks down on the hero, between 25 and 60 degrees.
	if (const UWorld* World = GetWorld())
	{
		const APlayerController* Controller = World->GetFirstPlayerController();
		if (APlayerCameraManager* CameraManager = Controller ? Controller->PlayerCameraManager : nullptr)
		{
			// Pitch is negative when looking down, so the steep limit of 60 degrees is the minimum
			// and the flat limit of 25 the maximum.
			CameraManager->ViewPitchMin = -60.0f;
			CameraManager->ViewPitchMax = -25.0f;
		}
	}
	WingMesh = CreateDefaultSubobject<USkeletalMeshComponent>(WingMeshComponentName);
	if (WingMesh)
	{
		WingMesh->PrimaryComponentTick.bCanEverTick = false;
		WingMesh->AlwaysLoadOnClient = true;
		WingMesh->bOwnerNoSee = false;
		WingMesh->bCastDynamicShadow = true;
		WingMesh->bAffectDynamicIndirectLighting = true;
		WingMesh->VisibilityBasedAnimTickOption = EVisibilityBasedAnimTickOption::AlwaysTickPose;
		// The wing is decoration: without collision, overlap events or a share in navigation it
		// can neither block the hero nor disturb path finding.
		WingMesh->SetCollisionProfileName(FName(TEXT("NoCollision")));
		WingMesh->SetGenerateOverlapEvents(false);
		WingMesh->SetCanEverAffectNavigation(false);
		WingMesh->SetupAttachment(GetMesh());
	}
}

UClass* AQVPlayerCharacter::GetCharacterStatusComponentClass() const
{
	return UQVPlayerStatusComponent::StaticClass();
}

// ---- Life cycle ---------------------------------------------------------------------------------

void AQVPlayerCharacter::BeginDestroy()
{
	Super::BeginDestroy();
}

void AQVPlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (UTeamManager::Get() && Player)
	{
		// AddUObject adds one more binding per call. PoolBeginPlay does not repeat it, so reuse
		// from the pool does not by itself make a costume change run twice.
		Player->OnCostumeChanged.AddUObject(this, &AQVPlayerCharacter::OnCostumeChange);
	}
}

void AQVPlayerCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
}

void AQVPlayerCharacter::PoolBeginPlay()
{
	Super::PoolBeginPlay();
	bActiveReturnPosition = false;
	// Reverses the switch-off in PoolEndPlay; a reused hero would otherwise get no Tick, and with
	// it no stick movement, floor clamp or regeneration.
	SetActorTickEnabled(true);
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		Teams->SetPlayerCharacter(TeamID_, this);
	}
}

void AQVPlayerCharacter::PoolEndPlay()
{
	// Both widgets are hidden together with their children, and a widget that was not created is
	// skipped.
	for (UWidgetComponent* Widget : {HpBarWidget, SpeechWidget})
	{
		if (Widget)
		{
			Widget->SetVisibility(false, true);
		}
	}
	bActiveReturnPosition = false;
	SetActorTickEnabled(false);
	SlotBase_SkillIDs_.Empty();
	// The pool may hand this actor out next as the own hero.
	Opponent_ = false;
	Super::PoolEndPlay();
}

void AQVPlayerCharacter::OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID)
{
	// A pool hands the hero out before its team is set: it is filed under its team again now.
	if (UTeamManager* Teams = UTeamManager::Get())
	{
		Teams->SetPlayerCharacter(TeamID, this);
	}
	// Heroes of other teams are known to the team manager only. The hero of team 1 is also handed
	// to the player data, the game services and the battle game mode, which must all point to the
	// same actor.
	if (TeamID != 1)
	{
		return;
	}
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->SetPlayerCharacter(this);
	}
	GetGameServices().SetPlayerCharacter(this);
	if (ABattleGameMode* Mode = GetWorld() ? Cast<ABattleGameMode>(GetWorld()->GetAuthGameMode()) : nullptr)
	{
		Mode->SetPlayerCharacter(this);
	}
}

void AQVPlayerCharacter::OnAssetLoadComplete()
{
	Super::OnAssetLoadComplete();
	UTeamManager* Teams = UTeamManager::Get();
	if (!Teams)
	{
		return;
	}
	UClass* Bubble = TeamID_ == 1 ? GetGameServices().GetSpeechBubbleTemplate() : nullptr;
	if (Bubble && SpeechWidget)
	{
		SpeechWidget->SetVisibility(true);
		SpeechWidget->SetWidgetClass(Bubble);
		const USkeletalMeshComponent* MeshComp = GetMesh();
		const USkeletalMesh* Mesh = MeshComp ? MeshComp->GetSkeletalMeshAsset() : nullptr;
		const double Height = Mesh ? Mesh->Bounds.GetExtent().Z * 2.0 : 0.0;
		// The extent is half the mesh's height, hence the doubling above. An extent of 90 gives a
		// height of 180 and puts the bubble at 1.4 * 180 = 252; with no mesh it stays at 0.
		SpeechWidget->SetRelativeLocation(FVector(0.0, 0.0, 1.4 * Height));
	}
	if (BattlePlayerAIController_)
	{
		// The core's own controller field is pointed at the battle AI controller, so code that
		// goes through either field reaches the same object.
		AIController_ = BattlePlayerAIController_;
	}
	Teams->PetSpawn(TeamID_, UQVPlayerDataManager::Get() ? UQVPlayerDataManager::Get()->Pet_GetEquipID(TeamID_) : 0);
	if (const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		for (int32 Slot = 1; Slot <= 4; ++Slot)
		{
			// An id of 0 means an empty slot and spawns nothing. The pet call above differs: it is
			// made even when the id is 0.
			if (const int32 SoulID = Player->Soul_GetEquipID(TeamID_, Slot))
			{
				Teams->Soul_Spawn(TeamID_, SoulID);
			}
		}
	}
}

void AQVPlayerCharacter::RunAI()
{
	ABattlePlayerAIController* AI = BattlePlayerAIController_;
	if (!IsValid(AI))
	{
		return;
	}
	// The pawn is set before the AI starts, so the AI has its hero from the first step. The wait
	// value is zeroed after the start, so a value written during RunAI does not outlast it.
	AI->SetPawn(this);
	AI->RunAI();
	if (UBlackboardComponent* Blackboard = AI->GetBlackboardComponent())
	{
		Blackboard->SetValueAsFloat(AQVAIController::FirstSpawnWait, 0.0f);
	}
}

void AQVPlayerCharacter::EndCharacter()
{
	// The hero stays out of its pool at the end of a fight.
	EndCharacter_ = false;
}

// Returns the hero to a fresh condition: physics first, then the mesh, montages, state, skills and
// effects. When either table lacks the hero's row it ends after restoring the capsule's collision,
// and nothing further down is reset.
void AQVPlayerCharacter::ResetCharacter()
{
	SetRagdoll(false);
	if (UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FCharacterRow* Row = Tables ? Tables->CharacterTable_Find(CharacterID_) : nullptr;
	const FCharacterDTRow* DTRow = Row ? Tables->CharacterDataTable_Find(Row->Name) : nullptr;
	if (!DTRow)
	{
		return;
	}
	if (USkeletalMeshComponent* MeshComp = GetMesh())
	{
		// A ragdoll can leave the mesh away from the capsule, so its offset is taken from the
		// table row again; the present rotation is kept.
		MeshComp->SetRelativeLocationAndRotation(DTRow->SkeletalMeshLocation, MeshComp->GetRelativeRotation());
		if (UAnimInstance* Anim = MeshComp->GetAnimInstance<UAnimInstance>())
		{
			// A blend time of 0 cuts the montages at once, so no old pose fades into the new
			// start.
			Anim->StopAllMontages(0.0f);
		}
	}
	// A hero that died comes back: out of the death state and at full health. Standing up alone
	// refuses a dead character, and a stage restarted around a dead hero would be lost again at
	// once, over and over.
	if (IsDead())
	{
		State_ = ECharState::CS_Stand;
		if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
		{
			Player->SetFullHP();
			Player->SetFullMP();
		}
	}
	SetStateStand();
	UpdateSKillData();
	if (CharacterMesEffect)
	{
		CharacterMesEffect->ClearData();
	}
	if (BuffComponent)
	{
		BuffComponent->ClearData();
	}
}

// ---- Tick and movement --------------------------------------------------------------------------

void AQVPlayerCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Tested after the base tick, so anything that tick did to the actor is already taken into
	// account.
	if (!IsValid(this) || !IsLoad_Completed_ || !UTeamManager::Get())
	{
		return;
	}
	// The floor clamp: the capsule's bottom never sinks below Z 0.
	if (const UCapsuleComponent* Capsule = GetCapsuleComponent())
	{
		// The actor's location is the capsule's centre, so the lowest allowed Z is the scaled half
		// height. With 88 at scale 1.5 the limit is 132, and a hero at Z 100 is lifted to 132.
		const double MinZ = double(Capsule->GetUnscaledCapsuleHalfHeight()) * Capsule->GetComponentScale().Z;
		const FVector Location = GetActorLocation();
		if (Location.Z < MinZ)
		{
			SetActorLocation(FVector(Location.X, Location.Y, MinZ), false, nullptr, ETeleportType::None);
		}
	}
	if (bActiveReturnPosition)
	{
		// Repeated every tick while the hero returns, so that an enemy chosen in the meantime
		// cannot hold it back.
		SetEnemyPresent(nullptr);
	}
	if (State_ == ECharState::CS_Move)
	{
		MoveTick(DeltaSeconds);
	}
	// A dead hero must not regenerate, or it would gain health while still in the death state.
	if (!IsDead() && CharacterStatus)
	{
		CharacterStatus->Tick_Regenerate(DeltaSeconds);
	}
}

// Runs only in CS_Move and has two sources of movement. The stick comes first and feeds movement
// input directly; without it the AI's path following keeps the state alive; with neither, the hero
// goes back to standing.
void AQVPlayerCharacter::MoveTick(float DeltaSeconds)
{
	// The controller read below is the world's first one, the local player's. Without the
	// Opponent_ test the local stick would move the opponent's hero as well.
	if (!IsMovable() || Opponent_)
	{
		return;
	}
	UWorld* World = GetWorld();
	ABattlePlayerController* Controller = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr;
	if (!Controller)
	{
		return;
	}
	DirectToMove_ = Controller->GetDirectToMove();
	if (Controller->IsMoveStick())
	{
		// Only the yaw is used, as the camera's downward pitch would tilt the forward direction
		// into the floor. At yaw 90, stick Y = 1 turns (1, 0, 0) into (0, 1, 0).
		const FRotator Yaw(0.0, Controller->GetControlRotation().Yaw, 0.0);
		if (DirectToMove_.Y != 0.0)
		{
			AddMovementInput(Yaw.RotateVector(FVector(1.0, 0.0, 0.0)), float(DirectToMove_.Y));
		}
		if (DirectToMove_.X != 0.0)
		{
			AddMovementInput(Yaw.RotateVector(FVector(0.0, 1.0, 0.0)), float(DirectToMove_.X));
		}
		DirectToMove_ = FVector::ZeroVector;
		return;
	}
	const bool bAIMoving = BattlePlayerAIController_ && BattlePlayerAIController_->GetMoveStatus() == EPathFollowingStatus::Moving;
	if (!bAIMoving)
	{
		SetStateStand();
	}
}

bool AQVPlayerCharacter::IsMoveStick() const
{
	return !Opponent_ && BattlePlayerController_ && BattlePlayerController_->IsMoveStick();
}

// ---- States -------------------------------------------------------------------------------------

void AQVPlayerCharacter::SetState(ECharState State, int32 Param)
{
	Super::SetState(State, Param);
	if (State == ECharState::CS_Death)
	{
		if (UCharacterMovementComponent* Move = GetCharacterMovement())
		{
			// Forces gathered before death are dropped, so they do not go on pushing the body.
			Move->ClearAccumulatedForces();
		}
	}
}

void AQVPlayerCharacter::SetStateStand()
{
	Super::SetStateStand();
}

void AQVPlayerCharacter::SetStateAttack()
{
	Super::SetStateAttack();
}

// Every change to a state other than CS_Move cancels path following, so a hero that starts to
// attack does not slide on along its path. A hero possessed by a controller that is not an AI is
// left alone here.
void AQVPlayerCharacter::OnStateChanged(ECharState OldState, ECharState NewState)
{
	if (NewState == ECharState::CS_Move)
	{
		return;
	}
	if (AController* Controller = GetController())
	{
		if (AAIController* AI = Cast<AAIController>(Controller))
		{
			AI->StopMovement();
		}
	}
}

void AQVPlayerCharacter::StopMovement()
{
	if (BattlePlayerAIController_)
	{
		// Goes through the stored link and not GetController, so the path stops even while another
		// controller possesses the hero.
		BattlePlayerAIController_->StopMovement();
	}
}

bool AQVPlayerCharacter::IsMovable() const
{
	if (IsDead() || IsAttacking())
	{
		return false;
	}
	// A hero without the effect component counts as free to move; with one, the component's active
	// effects decide.
	return !CharacterMesEffect || CharacterMesEffect->IsMovable();
}

bool AQVPlayerCharacter::IsAttackable() const
{
	// Manual movement has priority: while the stick is held no attack may begin, since IsMovable
	// would then refuse to move an attacking hero.
	if (BattlePlayerController_ && BattlePlayerController_->IsMoveStick())
	{
		return false;
	}
	return Super::IsAttackable();
}

// ---- Damage -------------------------------------------------------------------------------------

QVUnitInt AQVPlayerCharacter::OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra)
{
	const FVector Impulse = DamageParam.ImpulseVector;
	if (IsFiniteVector(Impulse) && Impulse.SizeSquared() > 0.1)
	{
		if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Airborne))
		{
			SetState(ECharState::CS_Stand, 0);
		}
		// Weight 100 is neutral: weight 200 halves an impulse of 600 to 300, and weight 50 doubles
		// it to 1200. A weight of zero or less would break the division, so it counts as neutral.
		const double Scale = Weight_ <= 1e-8f ? 1.0 : 100.0 / double(Weight_);
		const FVector Scaled = Impulse * Scale;
		// Tested again because scaling can change the answer. An impulse of length 1 at weight
		// 1000 shrinks to 0.1, whose square of 0.01 is too small to apply.
		if (IsFiniteVector(Scaled) && Scaled.SizeSquared() > 0.1)
		{
			AddImpulse(Scaled);
		}
	}
	const QVUnitInt Taken = Super::OnDamage(DamageParam, Extra);
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (Player && CharacterStatus && CharacterStatus->GetTeam() == 1)
	{
		const QVUnitInt Half = QVUnitInt(CharacterStatus->GetMaxHP(false)) * 0.5;
		// With 1000 maximum HP, a single hit that takes 500 or more makes the hero ask for
		// healing. The second test keeps a maximum of 0 from counting a hit of 0 as half.
		if (Taken >= Half && Taken > QVUnitInt())
		{
			Player->SomethingToSay_Add(ESpeechState::NeedToHP);
		}
	}
	return Taken;
}

void AQVPlayerCharacter::PlayerDamageEndAddImpulseDelegate()
{
	// A dead hero stays a ragdoll; ResetCharacter is what stands it up again.
	if (IsDead())
	{
		return;
	}
	bIsRagdoll_ = false;
	USkeletalMeshComponent* MeshComp = GetMesh();
	UCapsuleComponent* Capsule = GetCapsuleComponent();
	if (MeshComp)
	{
		// Simulation must end before the mesh is attached, because a simulating body moves on its
		// own and not with its parent.
		MeshComp->SetSimulatePhysics(false);
		MeshComp->SetCollisionProfileName(FName(TEXT("CharacterMesh")));
		MeshComp->AttachToComponent(GetRootComponent(), FAttachmentTransformRules::KeepWorldTransform);
		const double HalfHeight = Capsule ? double(Capsule->GetScaledCapsuleHalfHeight()) : 0.0;
		// The capsule's origin is its centre, so the mesh goes down by the half height to put the
		// feet at the bottom: -88 for a half height of 88. The rotation comes from the stored
		// transform, as the ragdoll has turned the mesh.
		MeshComp->SetRelativeLocationAndRotation(FVector(0.0, 0.0, -HalfHeight), BackupMeshTransform_.Rotator());
	}
	if (Capsule)
	{
		Capsule->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
	}
	// The anim instances of this engine have no state machines, so no "JumpEnd" player shortens the
	// airborne state: it ends here.
	if (CharacterMesEffect && CharacterMesEffect->FindMesmerizedState(EMesmerizedState::Airborne))
	{
		CharacterMesEffect->RemoveMesmerizeState(EMesmerizedState::Airborne);
	}
}

// ---- Attacks ------------------------------------------------------------------------------------

float AQVPlayerCharacter::PlayDefaultAttackMontage(FName Section, FOnMontageEnded& EndDelegate, float Rate)
{
	// Find returns a pointer to the map's value, so two cases are tested: no entry, and an entry
	// without a montage. Both fall back to the core's default attack.
	UAnimMontage* const* Montage = SkillAnimMontages_.Find(BasicAttackSkillID);
	if (Montage && *Montage)
	{
		// Set before the montage plays, so whatever the montage triggers at its start already
		// finds the basic attack as the active skill.
		SetActiveSkill(BasicAttackSkillID);
		return PlayAttackMontage(*Montage, Section, EndDelegate, Rate);
	}
	return Super::PlayDefaultAttackMontage(Section, EndDelegate, Rate);
}

void AQVPlayerCharacter::OnPlayAttackNoneMontage()
{
	ApplySkillActive(1, true, true, 0.0f, FVector::ZeroVector, FVector::ZeroVector);
}

// ---- Controllers --------------------------------------------------------------------------------

void AQVPlayerCharacter::SetBattlePlayerController(ABattlePlayerController* Controller)
{
	BattlePlayerController_ = Controller;
	// The two setters may be called in either order: the first only stores its controller, the
	// second finds both and links them to each other. Passing null clears the hero's own pointer
	// and leaves the link between the controllers untouched.
	if (Controller && BattlePlayerAIController_)
	{
		Controller->SetBattlePlayerAIController(BattlePlayerAIController_);
		BattlePlayerAIController_->SetBattlePlayerController(Controller);
	}
}

void AQVPlayerCharacter::SetBattlePlayerAIController(ABattlePlayerAIController* Controller)
{
	BattlePlayerAIController_ = Controller;
	if (Controller && BattlePlayerController_)
	{
		BattlePlayerController_->SetBattlePlayerAIController(Controller);
		Controller->SetBattlePlayerController(BattlePlayerController_);
	}
}

// ---- Stage teleport and the level-up floater ----------------------------------------------------

bool AQVPlayerCharacter::TeleportStage(bool bPre)
{
	UWorld* World = GetWorld();
	APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
	AGameModeBase* Mode = World ? World->GetAuthGameMode() : nullptr;
	const FName Tag(bPre ? TEXT("Pre") : TEXT("Next"));
	APlayerStart* Start = Mode ? Cast<APlayerStart>(Mode->FindPlayerStart(Controller, Tag.ToString())) : nullptr;
	// The game mode falls back to any start; the hero goes only to the one it asked for.
	if (Start && Start->PlayerStartTag != Tag)
	{
		Start = nullptr;
	}
	bool bMoved = false;
	if (Controller && Start)
	{
		FVector Destination = Start->GetActorLocation();
		const UCapsuleComponent* Capsule = GetCapsuleComponent();
		const float HeroHalfHeight = Capsule ? Capsule->GetScaledCapsuleHalfHeight() : 0.0f;
		// Aligns the capsule's bottom with the start's and adds 2 units so that the hero does not
		// begin inside the floor. For a start at Z 100 with half height 92 and a hero of 88, the
		// centre is 100 + 88 - 92 + 2 = 98, so the bottom is at 10 and the start's at 8.
		Destination.Z += double(HeroHalfHeight - PlayerStartHalfHeight(*Start) + 2.0f);
		SetActorLocationAndRotation(Destination, Start->GetActorRotation(), false, nullptr, ETeleportType::TeleportPhysics);
		TeleportSucceeded(false);
		if (UTeamManager* Teams = UTeamManager::Get())
		{
			// Pets and souls receive the start's own transform, without the height correction made
			// for the hero's capsule.
			const FTransform StartTransform(Start->GetActorRotation(), Start->GetActorLocation(), Start->GetActorScale3D());
			Teams->Pet_TeleportStage(StartTransform);
			Teams->Soul_TeleportStage(StartTransform);
		}
		bMoved = true;
	}
	else
	{
		UE_LOG(LogQVPlayerCharacter, Warning, TEXT("%s: the level has no start tagged %s; the hero stays where it is"), *GetName(),
			*Tag.ToString());
	}
	SetState(ECharState::CS_Stand, 0);
	if (UQVPlayerDataManager* Player = UQVPlayerDataManager::Get())
	{
		Player->SetFullHP();
		Player->SetFullMP();
	}
	return bMoved;
}

void AQVPlayerCharacter::Floating_LevelUp()
{
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (Player && Player->IsPowerSavingMode())
	{
		return;
	}
	AQVSpawnObject* Spawner = AQVSpawnObject::Find(this);
	if (Spawner && Spawner->FloatingLevelUpClass_)
	{
		// The floater takes the hero's place and rotation but a scale of 1, so a scaled hero does
		// not change its size.
		Spawner->SpawnFloatingLevelUp(this, FTransform(GetActorRotation(), GetActorLocation(), FVector(1.0, 1.0, 1.0)));
	}
}
