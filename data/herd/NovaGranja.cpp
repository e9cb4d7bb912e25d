#include "data/herd/NovaGranja.h"

#include "core/app/PrimeiraExecucao.h"
#include "core/db/vdQuery.h"
#include "data/herd/mrCustomSQL.h"

void PreparaNovaGranja(TvdConnection& conexao, int cdEmpresa) {
    TvdQuery q(&conexao);
    const QString e = QString::number(cdEmpresa);
    mrSQLFirebird.CopiaCamposFormularioGranja(q, e);
    mrSQLFirebird.CopiaTabelaCrescimentoGranja(q, e);
    mrSQLFirebird.CopiaTabelaCrescimentoDiaGranja(q, e);
    mrSQLFirebird.CopiaPlanilhaTrabalhoGranja(q, e);
    mrSQLFirebird.CopiaTiposRacaoGranja(q, e, {});
    mrSQLFirebird.InsereLancamentoInicialVacina(q, e);
    mrSQLFirebird.InsereLancamentoInicialMaterial(q, e);
    mrSQLFirebird.InsereRateioGranja(q, e);
    mrSQLFirebird.CopiaConfigRelatoriosGranja(q, e);
    mrSQLFirebird.InsereAcessoGranjas(q, e);
}

namespace {
// The first-run farm creation lives in the core, below the herd layer: it is handed these steps.
const bool passosRegistrados = (DefinePassosNovaGranja(&PreparaNovaGranja), true);
}  // namespace
