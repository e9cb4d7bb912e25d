/*
 * Holds the current farm's mill settings in one global that other code reads directly. A load
 * fills a separate set of values and then replaces the global whole, so readers see the farm
 * loaded last. The decimal settings stay as text and become numbers at each call.
 */
#include "data/feedmill/ConfiguracaoFabrica.h"

#include "core/app/vdAplicacao.h"
#include "core/db/vdQuery.h"
#include "core/sql/listas/LiteraisLista.h"
#include "data/feedmill/fabSQLFirebird.h"

TConfiguracaoFabrica ConfiguracaoFabrica;

namespace {
// Zero and positive integers pass, with blanks around them ignored: " 2 " gives 2, while an empty
// text, "-1" or "2,5" gives 3. There is no upper limit.
int casas(const QString& texto) {
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok && n >= 0 ? n : 3;
}
}  // namespace

int TConfiguracaoFabrica::CasasQuantidade() const { return casas(DecimaisQtdade); }
int TConfiguracaoFabrica::CasasValor() const { return casas(DecimaisValor); }

void CarregaConfiguracaoFabrica(TvdQuery& query) {
    TConfiguracaoFabrica c;
    const bool achou = fabSQLFirebird.Seek(query, QStringLiteral("efabConfig"), {}, {QStringLiteral("*")}, {QStringLiteral("cdEmpresa")},
                                           {ListaSQL::Codigo(vdAplicacao.GetEmpresa())});
    if (achou) {
        const auto texto = [&](const char* campo) { return query.FieldByName(QLatin1String(campo)).AsString(); };
        // Only an upper-case "S" switches a flag on.
        const auto flag = [&](const char* campo) { return texto(campo) == QLatin1String("S"); };
        c.VendeIngrediente = flag("flVendeI");
        c.VendeNucleo = flag("flVendeN");
        c.VendeRacao = flag("flVendeR");
        c.UtilizaNucleo = flag("flUtilizaNucleo");
        c.ProduzRacaoPeloConsumo = flag("flProduzRacaoPeloConsumo");
        c.ControlaQualidade = flag("flControlaQualidade");
        c.ControlaRastreabilidade = flag("flControlaRastreabilidade");
        c.DecimaisValor = texto("nuDecimaisValor");
        c.DecimaisQtdade = texto("nuDecimaisQtdade");
        c.PercVariacaoCompra = texto("vlPercVariacaoCompra");
        c.MetodoCusto = texto("flCusto");
        c.UsaCustosExtras = flag("flUsaCustosExtras");
        c.MesesCustosExtras = texto("xMesesCustosExtras");
        c.MesesCusto = texto("xMesesCusto");
        c.PeVendaIngrediente = query.FieldByName(QStringLiteral("vlPeVendaI")).AsFloat();
        c.PeVendaRacao = query.FieldByName(QStringLiteral("vlPeVendaR")).AsFloat();
        c.PeVendaNucleo = query.FieldByName(QStringLiteral("vlPeVendaN")).AsFloat();
        c.ControlaEstoqueIngrediente = flag("flControlaEstoqueI");
        c.ControlaEstoqueRacao = flag("flControlaEstoqueR");
        c.ControlaEstoqueNucleo = flag("flControlaEstoqueN");
        // A blank column keeps the struct's default, "T" here and "S" below; the other texts are
        // taken even when empty.
        if (!texto("flMostraValor").trimmed().isEmpty()) c.MostraValor = texto("flMostraValor");
        if (!texto("flSugerirCusto").trimmed().isEmpty()) c.SugerirCusto = texto("flSugerirCusto");
    }
    // Assigned even without a row, so no value of the previous farm remains.
    // DecimaisLancamentoRacao is not read above and returns to 1, so it must be set again after
    // each load.
    ConfiguracaoFabrica = c;
}
