#include <cstdio>

int main()
{
	std::printf("Ashenwarden\n");
	return 0;
}
