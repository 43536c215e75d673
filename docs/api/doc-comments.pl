#!/usr/bin/perl
# SPDX-License-Identifier: MIT
# Doxygen input filter: the public headers document their classes and
# functions in plain // comments, as the rest of the code does. This turns a
# block of // lines right above a declaration into a /// block, and a //
# comment after a declaration or an enumerator on the same line into ///<.
# A comment followed by a blank line, a preprocessor line or a closing brace
# (a file's or a section's own comment) stays a plain comment.
use strict;
use warnings;

my @lines = <>;
my $plain = qr{^(\s*)//(?![/!<])};
for (my $i = 0; $i < @lines; ) {
    if ($lines[$i] =~ $plain) {
        my $end = $i;
        $end++ while $end + 1 < @lines && $lines[$end + 1] =~ $plain;
        my $next = $end + 1 < @lines ? $lines[$end + 1] : '';
        if ($next =~ /\S/ && $next !~ /^\s*(#|\}|public:|protected:|private:|Q_SIGNALS:|Q_SLOTS:|public Q_SLOTS:|protected Q_SLOTS:|private Q_SLOTS:|\/\*)/) {
            s{^(\s*)//(?![/!<])}{$1///} for @lines[$i .. $end];
        }
        $i = $end + 1;
        next;
    }
    $lines[$i] =~ s{^(\s*[^\s/].*?[;,])\s*//(?![/!<])\s?}{$1 ///< };
    $i++;
}
print @lines;
