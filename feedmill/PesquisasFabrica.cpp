#include "feedmill/PesquisasFabrica.h"

#include "core/app/vdAplicacao.h"
#include "core/sql/listas/LiteraisLista.h"
#include "ui/controls/TvdSearch.h"
#include "ui/util/FormHelpers.h"

void ConfiguraPesquisaIngredienteFabrica(TvdSearch* pesquisa, bool inclusao) {
    ConfiguraPesquisa(pesquisa, QStringLiteral("Ingrediente"), QStringLiteral("I.cdIngrediente"),
                      {QStringLiteral("cdIngrediente;Código;45"), QStringLiteral("nmIngrediente;Nome;200")}, {QStringLiteral("I.nmIngrediente")},
                      {QStringLiteral("nmIngrediente")}, {QStringLiteral("I.cdIngrediente"), QStringLiteral("I.nmIngrediente")},
                      QStringLiteral("efabIngrediente"));
    QStringList sql{QStringLiteral("SELECT I.cdIngrediente, I.nmIngrediente FROM efabIngrediente I"),
                    QStringLiteral("INNER JOIN efabTipoIngrediente TI ON TI.cdIngrediente = I.cdIngrediente AND TI.cdEmpresa = ") +
                        ListaSQL::Codigo(vdAplicacao.GetEmpresa())};
    if (inclusao) sql << QStringLiteral("WHERE TI.flSituacao = 'A'");
    sql << QStringLiteral("ORDER BY I.nmIngrediente");
    pesquisa->Config.vdSQL = sql;
}
