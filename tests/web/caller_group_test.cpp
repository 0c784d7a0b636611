#include "web/caller_group.h"

#include <gtest/gtest.h>

namespace lumivesta {

TEST(CallerGroup, CountsAnIPv6NetworkAsOneCaller)
{
    const struct {
        const char *address, *group;
    } cases[] = {
        {"10.99.0.5", "10.99.0.5"},
        {"::ffff:10.99.0.5", "10.99.0.5"},
        {"fd00:1:2:3:aaaa:bbbb:cccc:dddd", "fd00:1:2:3::/64"},
        {"fd00:1:2:3::1", "fd00:1:2:3::/64"},
        {"fd00:1:2:4::1", "fd00:1:2:4::/64"},
        {"::1", "::/64"},
        {"fe80::7%cA0", "fe80::%cA0/64"},
        {"fe80::8%cB0", "fe80::%cB0/64"},
        {"fe80::7", "fe80::/64"},
        {"", ""},
        {"-", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(callerGroup(c.address), c.group) << c.address;
}

}  // namespace lumivesta
