cmake --build build-test --target orl_tests_platform 2>&1 | grep -E "error|FAILED" | head -10
scripts/pgtest-server build-test/orl_tests_platform --gtest_filter="DbConnection.TextKeys*" 2>&1 | grep -A6 "Failure" | head -20
