// The hero's automatic skill use follows the battle's auto-play switch, which the game instance
// answers for the battle player controller above the player data.
#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"

namespace
{
	class FAutoPlayServices : public IQVGameServices
	{
	public:
		bool bAutoPlay = false;
		bool IsBattleAutoPlay() const override { return bAutoPlay; }
	};

	class PlayerDataAutoSkillTest : public AwPlayerDataTest::PlayerDataTest
	{
	};
}

TEST_F(PlayerDataAutoSkillTest, FollowsTheBattleAutoPlaySwitch)
{
	// Without a game instance (no battle level) the hero does not use its skills on its own.
	EXPECT_FALSE(PlayerData->IsAutoSkill());
	FAutoPlayServices Services;
	TScopedQVServices<IQVGameServices> Installed{Services};
	EXPECT_FALSE(PlayerData->IsAutoSkill());
	Services.bAutoPlay = true;
	EXPECT_TRUE(PlayerData->IsAutoSkill());
	Services.bAutoPlay = false;
	EXPECT_FALSE(PlayerData->IsAutoSkill());
}
