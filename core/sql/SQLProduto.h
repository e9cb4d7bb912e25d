#pragma once
// The SQL object for code of the core that needs the product's dialect.
class TvdCustomSQL;

// The product's Firebird builder kept by the application when one was set, else the plain one.
TvdCustomSQL& RetornaSQLProduto();
