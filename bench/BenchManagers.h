// The benchmarks' name for the client's managers of Tests/Support.
#pragma once

#include "Support/ClientManagers.h"

namespace AwBench
{
	using AwTest::FClientManagers;
}
