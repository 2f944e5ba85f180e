#include "Ashenwarden/Character/QVPlayerCharacter.h"

#include "Ashenwarden/Character/QVPlayerStatusComponent.h"

const FName AQVPlayerCharacter::WingMeshComponentName(TEXT("WingMesh0"));
const FName AQVPlayerCharacter::WingSocketName(TEXT("Bip001-Spine2Wing"));
const FName AQVPlayerCharacter::DefaultWingBoneName(TEXT("Cape_Control_bone"));
const TCHAR* AQVPlayerCharacter::WingIdleAnimPath =
	TEXT("AnimSequence'/Game/Resources/Characters/Players/Wing/Ani/Wing_Idle.Wing_Idle'");

AQVPlayerCharacter::AQVPlayerCharacter()
{
	UseAIController_ = false;
	CharacterCategory_ = ECharacterCategory::Player;
	Tags.AddUnique(FName(TEXT("Player")));
}

UClass* AQVPlayerCharacter::GetCharacterStatusClass() const
{
	return UQVPlayerStatusComponent::StaticClass();
}

void AQVPlayerCharacter::ResetCharacter() {}

void AQVPlayerCharacter::OnInitCharacter(int32 TeamID, ECharacterCategory Category, int32 CharacterID) {}

void AQVPlayerCharacter::RunAI() {}

void AQVPlayerCharacter::OnLoadAsyncLoad() {}

void AQVPlayerCharacter::OnUnloadAsyncLoad() {}

void AQVPlayerCharacter::OnAssetLoadComplete()
{
	Super::OnAssetLoadComplete();
}

void AQVPlayerCharacter::SetState(ECharState State, int32 Param)
{
	Super::SetState(State, Param);
}

void AQVPlayerCharacter::SetStateStand()
{
	Super::SetStateStand();
}

void AQVPlayerCharacter::SetStateAttack()
{
	Super::SetStateAttack();
}

bool AQVPlayerCharacter::IsAttackable() const
{
	return Super::IsAttackable();
}

bool AQVPlayerCharacter::IsMovable() const
{
	return Super::IsMovable();
}

void AQVPlayerCharacter::OnStateChanged(ECharState OldState, ECharState NewState) {}

QVUnitInt AQVPlayerCharacter::OnDamage(const FDamageParam& DamageParam, const QVUnitInt& Extra)
{
	return Super::OnDamage(DamageParam, Extra);
}

float AQVPlayerCharacter::PlayDefaultAttackMontage(FName Section, FOnMontageEnded& EndDelegate, float Rate)
{
	return Super::PlayDefaultAttackMontage(Section, EndDelegate, Rate);
}

void AQVPlayerCharacter::OnPlayAttackNoneMontage() {}

void AQVPlayerCharacter::EndCharacter()
{
	EndCharacter_ = false;
}

void AQVPlayerCharacter::BeginDestroy()
{
	Super::BeginDestroy();
}

void AQVPlayerCharacter::BeginPlay()
{
	Super::BeginPlay();
}

void AQVPlayerCharacter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
}

void AQVPlayerCharacter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
}

void AQVPlayerCharacter::PoolBeginPlay()
{
	Super::PoolBeginPlay();
}

void AQVPlayerCharacter::PoolEndPlay()
{
	Super::PoolEndPlay();
}

void AQVPlayerCharacter::StopMovement() {}

void AQVPlayerCharacter::SetBattlePlayerController(ABattlePlayerController* Controller)
{
	BattlePlayerController_ = Controller;
}

void AQVPlayerCharacter::SetBattlePlayerAIController(ABattlePlayerAIController* Controller)
{
	BattlePlayerAIController_ = Controller;
}

bool AQVPlayerCharacter::TeleportStage(bool bPre)
{
	return false;
}

void AQVPlayerCharacter::MoveTick(float DeltaSeconds) {}

void AQVPlayerCharacter::PlayerDamageEndAddImpulseDelegate() {}

void AQVPlayerCharacter::Floating_LevelUp() {}

bool AQVPlayerCharacter::IsMoveStick() const
{
	return false;
}
