#pragma once
// The product-consumption check as the entry forms call it from their required-fields
// check: the controls are read into the window-free check (data/herd/ValidacaoMovimentoProduto.h),
// a failure shows its message, puts the focus on the control at fault and raises the
// silent abort. Nothing is checked while the lot lookup is hidden, holds a lot of code 0 or
// below (the farm's fixed lots), or while a given phase lookup is hidden.
#include <QString>

class QWidget;
class TvdDate;
class TvdQuery;
class TvdSearch;

// The phase chosen in a lookup (purchases with consumption, sales to another farm).
void ValidaMovimentacaoProduto(TvdSearch* produto, TvdSearch* fase, TvdSearch* lote, TvdQuery* query, TvdDate* data,
                               const QString& cdEmpresa);
// The phase given as a code (the launches on a lot): the phase test is skipped.
void ValidaMovimentacaoProdutoFase(TvdSearch* produto, const QString& cdFase, TvdSearch* lote, TvdQuery* query,
                                   TvdDate* data, const QString& cdEmpresa);
