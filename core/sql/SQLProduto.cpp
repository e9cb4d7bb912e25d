/*
 * Holds one process-wide pointer to the product's SQL builder, falling back to vdCustomSQL.
 */
#include "core/sql/SQLProduto.h"

#include "core/sql/vdCustomSQL.h"

namespace {
TvdCustomSQL* g_produto = nullptr;
}

TvdCustomSQL& RetornaSQLProduto() { return g_produto ? *g_produto : vdCustomSQL; }

void DefineSQLProduto(TvdCustomSQL* sql) { g_produto = sql; }
