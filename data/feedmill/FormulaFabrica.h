#pragma once
// The formula editor of a ration or nucleus without its window: the lines as the user types
// them (percent of the batch or kilograms), their totals and costs, the checks of a save and
// the composition it writes. A composition a production used is never rewritten: the
// productions keep the formula they were made with.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include "data/feedmill/MetodosFabrica.h"

class TvdQuery;

// One line of the formula.
struct TLinhaFormula {
    QString descricao;     // "I" ingredient, "N" nucleus
    QString ingredientes;  // code, " - ", name
    double quant = 0;      // percent of the batch or kilograms, by the unit shown
    double custo = 0;      // current unit cost (per kg)
    double simul = 0;      // simulated unit cost, starts as custo
    // The product code: the text before the first "-", trimmed.
    QString Codigo() const;
    bool Nucleo() const { return descricao == QLatin1String("N"); }
};

// The lines of the formula in memory; created with the first line. Lines enter only while
// IncluindoItem is set (the program appends them; the grid never inserts).
class TTabelaFormula {
public:
    bool IncluindoItem = false;

    bool Aberta() const { return m_aberta; }
    bool Vazia() const { return m_linhas.isEmpty(); }
    int Quantidade() const { return int(m_linhas.size()); }
    const QList<TLinhaFormula>& Linhas() const { return m_linhas; }
    const TLinhaFormula& Linha(int i) const { return m_linhas.at(i); }
    bool Contem(const QString& texto) const;
    // Raises unless IncluindoItem is set.
    void Insere(const TLinhaFormula& linha);
    void Exclui(int linha);
    void DefineQuant(int linha, double valor) { m_linhas[linha].quant = valor; }
    void DefineSimul(int linha, double valor) { m_linhas[linha].simul = valor; }
    void Fecha();
    // Every quantity times the factor, rounded to `casas` decimals.
    void Converte(double fator, int casas);

    double SomaQuant() const;
    double SomaCusto() const;
    double SomaSimul() const;
    double CustoPonderadoT() const;   // sum(quant * custo)
    double CustoPonderadoTS() const;  // sum(quant * simul)

private:
    bool m_aberta = false;
    QList<TLinhaFormula> m_linhas;
};

// A quantity rounded to the farm's quantity decimals (plus `extra`).
double ArredondaQuantidadeFabrica(double valor, int extra = 0);

// What the information panel shows after every change.
struct TTotaisFormula {
    double batida = 0;  // the batch: the lines' sum when not fixed
    QString linhaTotais;
    quint32 corTotais = 0;  // BGR: over the target, or within it
    QString custoTotal, custoUnitario, simulTotal, simulUnitario;
};
inline constexpr quint32 kCorTotalExcedido = 0x005465F2;
inline constexpr quint32 kCorTotalNormal = 0x00EFAE00;
TTotaisFormula CalculaTotaisFormula(const TTabelaFormula& tabela, bool percentual, bool fixar, double batida);

// The refusal of the totals (empty when the formula may be saved): a zero line, or a sum other
// than the batch (kg) or 100 (percent), compared as the mask shows them.
struct TRecusaFormula {
    QString mensagem;
    QStringList parametros;
    bool quantidadeNula = false;
    bool Vazia() const { return mensagem.isEmpty(); }
};
TRecusaFormula RecusaTotalFormula(const TTabelaFormula& tabela, bool percentual, const QString& textoBatida);

// The refusal of a change date of the current composition (empty when it may be used): a
// later composition exists, or a production used the composition after the date.
// tipo "Racao" or "Nucleo"; dataAtual is the date of the loaded composition.
TRecusaFormula RecusaDataAlteracao(TvdQuery& query, const QString& tipo, const QDate& data, const QString& cdProduto,
                                   const QString& cdComposicaoAtual, const QDate& dataAtual);

// What a save writes.
struct TGravacaoFormula {
    QString tipo;  // "Racao" or "Nucleo"
    QChar operacao = QLatin1Char('I');
    QString cdProduto;
    QString cdComposicaoAtual;  // mode A
    QDate dataComposicaoAtual;  // mode A
    bool formulaAlterada = true;
    QDate data;  // change date
    double pesoTotal = 0;
    QString cdFuncionario;  // empty: none
    bool percentual = false;
    QList<TLinhaFormula> linhasKg;  // the lines in kilograms of a batch of pesoTotal
};
// Writes the composition (new, or the current one rewritten when no production used it and
// the date stays), points the farm's product row at it and dates it; answers its code.
// Run inside the saving transaction.
QString GravaFormulaFabrica(TvdQuery& query, const TGravacaoFormula& g);

// The exclusion of a product with no movement: its opening entries (every farm) and this
// farm's product row; the product row itself is the caller's.
void ExcluiLinhasProdutoFormula(TvdQuery& query, const QString& tipo, const QString& cdProduto);

namespace MensagensFormula {
inline const QString IngredienteSelecionado = QStringLiteral("\"%p\" já está selecionado.");
inline const QString QuantidadesNulas = QStringLiteral("Não é possível salvar uma fórmula com quantidades nulas.");
inline const QString SomaKg = QStringLiteral("Erro na fórmula. A soma das quantidades tem que ser igual a %p Kg.");
inline const QString Soma100 = QStringLiteral("Erro na fórmula. A soma das quantidades tem que ser igual a 100%");
inline const QString ComposicaoPosterior =
    QStringLiteral("Data da alteração não pode ser anterior a Data da última composição. Data inválida %p");
inline const QString ProducaoPosterior = QStringLiteral(
    "Há registro de produção desta fórmula em %p, logo a data de alteração deve ser igual a %p ou mais recente. ");
inline const QString SemIngredientes = QStringLiteral("Não foram incluídos ingredientes a esta fórmula.");
inline const QString AlterandoFormulacao = QStringLiteral("Você está alterando a formulação atual.\r\nDeseja Continuar?");
inline const QString NenhumaAlteracao = QStringLiteral("Nenhuma alteração será realizada.\r\nDeseja Continuar?");
inline const QString SemInformacoes = QStringLiteral("Não foram encontradas informações para os parâmetros informados.");
}  // namespace MensagensFormula
