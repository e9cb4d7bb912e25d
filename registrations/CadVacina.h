#pragma once
// Vaccines and medicines of the farm pharmacy (emrVacina) as the registration form needs them,
// without a window: the units and their priority rule, the checks of a product already moved,
// the save with the opening stock and minimum stock of every farm, and the exclusion.
#include "ui/forms/ColunasLista.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TvdConnection;
class TvdQuery;

// One row of emrUnidade.
struct TUnidadeVacina {
    QString cdUnidade;
    QString nmUnidade;
    bool masculino = false;  // Genero 'M'
    int prioridade = 0;
    bool Vazia() const { return cdUnidade.isEmpty(); }
};
TUnidadeVacina LeUnidadeVacina(TvdConnection& conexao, const QString& cdUnidade);
// A consumption unit of lower priority than the purchase unit gives way to it.
QString UnidadeConsumoAjustada(const TUnidadeVacina& compra, const TUnidadeVacina& consumo);

// What the form saves.
struct TVacina {
    QString cdVacina;
    QString nmVacina;
    QChar flTipo = QLatin1Char('M');  // 'M' medicine, 'V' vaccine
    int nuDiasCarencia = 0;
    QString nmPrincipioAtivo;  // kept only for a medicine
    QString unidadeConsumo, unidadeCompra;  // unit names; empty: none
    double relacaoUnidade = 1;
    // Reprodução, Maternidade, Pré-Creche, Creche, Recria, Terminação
    std::array<bool, 6> fases{};
    bool inativa = false;
    QChar flMaternidadeTipoVacina = QLatin1Char('A');  // 'M' sow, 'L' piglets, 'A' both
    double qtEstoqueInicial = 0, vlCustoInicial = 0, qtEstoqueMinimo = 0;
};

// The values loaded with the record, against which an alteration is checked.
struct TVacinaCarregada {
    double relacaoUnidade = 1, vlCustoInicial = 0, qtEstoqueInicial = 0, qtEstoqueMinimo = 0;
    QString cdUnidadeConsumo;
};

// The products with what the form loads for the farm: unit codes, opening stock and cost,
// minimum stock; active ones first, vaccines before medicines, by name.
void AbreVacinasCadastro(TvdQuery& query, const QString& cdEmpresa);
// The columns the vaccine and medicine lists show of that query, under their captions.
QList<TColunaLista> ColunasListaVacinas();

// Launches other than opening stock, of any farm.
bool VacinaEmUso(TvdConnection& conexao, const QString& cdVacina);

// A refused value: the message shown and the field to focus.
enum class TCampoVacina { Nenhum, Relacao, EstoqueInicial, CustoInicial, UnidadeConsumo };
struct TRecusaVacina {
    QString mensagem;
    TCampoVacina campo = TCampoVacina::Nenhum;
    explicit operator bool() const { return !mensagem.isEmpty(); }
};
// The opening stock, cost, unit relation and consumption unit checks of an insertion ('I') or
// an alteration ('A') of a product in use or not.
TRecusaVacina ValidaEstoqueVacina(QChar modo, bool emUso, const TVacinaCarregada& carregada, double relacao,
                                  double estoqueInicial, double custoInicial, const QString& cdUnidadeConsumo);
// "Você deve informar quantas doses compõem um frasco."
QString MensagemRelacaoUnidade(const TUnidadeVacina& compra, const TUnidadeVacina& consumo);

// The product with the current farm's opening launch and minimum stock, and the zero rows of
// every other farm. Runs inside the caller's transaction; cdVacina is the new key.
void InsereVacina(TvdConnection& conexao, const TVacina& v);
// The product; the current farm's minimum stock and opening launch when they changed.
void AlteraVacina(TvdConnection& conexao, const TVacina& v, const TVacinaCarregada& carregada);
// A product not in use, with the opening launches and minimum rows of every farm.
void ExcluiVacina(TvdConnection& conexao, const QString& cdVacina);
// "(Compra, Venda, Consumo)", the operations that keep a product.
QString OperacoesVacinaEmUso();

// Quantity and value decimals of vaccine purchases, kept for the whole installation.
void GravaCasasDecimaisVacina(TvdConnection& conexao, int quantidade, int valor);
