#pragma once
// The SQL object for code of the core that needs the product's dialect.
class TvdCustomSQL;

// The product's builder when one was defined (the herd library defines its own when it
// loads), else the plain one.
TvdCustomSQL& RetornaSQLProduto();
void DefineSQLProduto(TvdCustomSQL* sql);
