#pragma once
// What the feed-mill screen decides without a window: its tree per group and farm settings, the
// record form of each item, the saved filter per farm and user (efabFiltroBasico), the filter
// caption, the lists, the guards before alter and exclude, and the writes of its settings pages.
#include "data/feedmill/ConfiguracaoFabrica.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

class TvdConnection;
class TvdQuery;

namespace GrupoFabrica {
enum { Operacao = 0, Cadastros = 1, Configuracoes = 2 };
}

namespace ItemFabrica {
enum {
    Ingrediente = 1,
    CompraIngrediente = 2,
    VendaIngrediente = 3,
    Acerto = 5,
    FormulaNucleo = 11,
    ProducaoNucleo = 12,
    VendaNucleo = 14,
    Nucleo = 15,
    Racao = 21,
    CompraRacao = 22,
    VendaRacao = 23,
    FormulaRacao = 24,
    ProducaoRacao = 26,
    Entidade = 31,
    Funcionario = 32,
    Contas = 33,
    Municipio = 34,
    Estado = 35,
    Pais = 36,
    ItemQualidade = 37,
    NomeFabrica = 41,
    ConfigProducao = 42,
    ConfigCompra = 43,
    ConfigVenda = 44,
    Custos = 45,
    ConfigRel = 46,
    Gerais = 47,
    Estoque = 48,
};
}

// One node of the tree: its group caption, its caption and the page it shows.
struct TItemFabrica {
    QString grupo, caption, aba;
    int id = 0;
    // "page#id", the link the tree keeps.
    QString Linha() const { return aba + QLatin1Char('#') + QString::number(id); }
};

// The items of a bar group in tree order, only those the settings allow; `fazenda` is the
// variant of the herd program (fewer registrations and settings pages).
QList<TItemFabrica> ItensFabrica(int grupo, bool fazenda, const TConfiguracaoFabrica& cfg);

// The record form an item's buttons open (empty: none).
QString FormularioFabrica(int item, bool fazenda);
QString FormularioRelatorioFabrica(int item);
QString FormularioColetivaFabrica(bool fazenda);
// The collective entry's kind: "S" for the purchases (2, 22), "E" for the sales (3, 14, 23), else empty.
QString TipoColetivaFabrica(int item);
// The product letter the filter dialog gets: I, A, N, R or blank.
QChar LetraFiltroFabrica(int item);
// The period is part of the filter of every item but the formulas (11, 24).
bool UsaFiltroPeriodoFabrica(int item);

// The saved filter of a farm and user.
struct TFiltroFabrica {
    QString dias;
    QDate inicial, final;
    QString cdEntidade, cdRacao, cdIngrediente, cdNucleo, cdFuncionario;
    QString cdGrupoIngrediente, cdGrupoNucleo, cdGrupoRacao;
    QString ativo, IngredienteAtivo, NucleoAtivo;
    // Any product, entity, group, active flag or employee set.
    bool TemCodigo() const;
};

// Reads the row of the farm and user, creating it (key from its generator) when there is none.
TFiltroFabrica LeFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);
// Writes the filter the dialog chose into the row.
void GravaFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const TFiltroFabrica& f);
// Writes NULL into every filter column of the row.
void LimpaFiltroFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario);

// The caption of the list's filter: the pieces joined by "  -  ", the period text in front
// except for items 1, 11, 21 and 24.
QString TextoFiltroFabrica(TvdConnection& conexao, int item, const TFiltroFabrica& f, const QString& periodo);

// Fills the query with the item's list; the dates bound the launches (invalid: no bound).
void AbreListaFabrica(TvdQuery& query, int item, bool fazenda, const TFiltroFabrica& f, const QDate& inicio, const QDate& fim);

// What the guards read of the selected row.
struct TLinhaFabrica {
    QString identacao, cdConta, tipo, nmConta;
    QString flGeradoAutomatico, cdOrigemLancamento, nmEntidade, flIntegradora;
};
// What the report button hands its filter form for an item: the kind of product ("I", "N" or "R"),
// the report's item, the product, group and active filters and the entity. Not for items above 30
// nor for the stock adjustment (valido false).
struct TRelatorioFabrica {
    bool valido = false;
    QString flagTabela;
    int itemRelatorio = 0;
    QString produto, grupo, ativo, entidade;
};
TRelatorioFabrica RelatorioFabrica(int item, const TFiltroFabrica& f);

// The refusal of altering (or excluding) the row of the item; empty when allowed.
QString GuardaFabrica(int item, const TLinhaFabrica& linha, bool alterar);
inline const QString TituloOperacaoNaoPermitida = QStringLiteral("Operação não permitida");

// The panel of a ration without formula, its name in upper case.
QString TextoRacaoSemFormula(const QString& nmRacao);
// The text an automatic production's "Observações" column shows.
inline const QString TextoGeradoAutomaticamente = QStringLiteral("* Gerado automaticamente pela venda\\consumo");
// The alert colour of generated purchases, automatic productions and rations without formula.
constexpr unsigned int CorAlertaFabrica = 5531122;

// ---- settings pages --------------------------------------------------------------------------
// Writes the eighteen columns of the farm's efabConfig row from the settings given, and the
// change-log rows of the production mode and of the stock control when they changed.
void GravaConfiguracaoFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& form,
                              const TConfiguracaoFabrica& c, bool producaoMudou, bool estoqueMudou);
// The cost frame's save: refuses an empty months field ("Qtde. meses"), else writes the cost
// method, the extra costs and both month counts.
void GravaCustosFabrica(TvdConnection& conexao, const QString& cdEmpresa, const TConfiguracaoFabrica& c);
// The farm variant's purchase-consumption switch: emrEmpresa and its log row.
void GravaConsumoRacaoPelaCompra(TvdConnection& conexao, const QString& cdEmpresa, const QString& cdUsuario, const QString& form,
                                 bool consumo);
// The mill's name; an empty one is refused with the message naming "Nome da Fábrica".
void GravaNomeFabrica(TvdConnection& conexao, const QString& cdEmpresa, const QString& nome);
// "O campo \"%p\" deve ser preenchido." with the field's name.
QString MensagemCampoPreenchido(const QString& campo);
// The decimals the up-downs allow.
constexpr int MinDecimaisValor = 2, MaxDecimaisValor = 5, MinDecimaisQtdade = 0, MaxDecimaisQtdade = 5;
