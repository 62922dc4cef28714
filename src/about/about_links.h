#pragma once

#include <QLatin1StringView>

// The maker's addresses, in one place. The About window's link label shows the web site's host
// name and opens the web site, the donate picture opens the donation page, and the licence terms
// end with the host name and the support e-mail address.
namespace about {

// The web site's host name alone: no scheme, no path.
inline constexpr QLatin1StringView kWebSiteHost{"tavrel.example"};

// The web site as the link label opens it: the scheme and the host name, nothing more.
inline constexpr QLatin1StringView kWebSiteUrl{"http://tavrel.example"};

inline constexpr QLatin1StringView kSupportEmail{"support@tavrel.example"};

// The payment service's donation page for the maker's donation button: the path "/donate/" and
// the one query key "hosted_button_id".
inline constexpr QLatin1StringView kDonationPageUrl{
    "https://www.paypal.example/donate/?hosted_button_id=TAVRELQUENDROVE"};

}  // namespace about
