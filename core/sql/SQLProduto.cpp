#include "core/sql/SQLProduto.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/vdCustomSQL.h"

TvdCustomSQL& RetornaSQLProduto() {
    if (void* produto = vdAplicacao.GetSQLFirebird()) return *static_cast<TvdCustomSQL*>(produto);
    return vdCustomSQL;
}
