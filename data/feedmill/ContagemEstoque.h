#pragma once
// A physical count of the mill's stock ("Acerto de Estoque"): the counted list with its
// rules, the products' stock at the count date, and the writes. One count is one row of
// efabAcertoEstoque plus one entry per differing product in the entry table of its kind,
// linked by cdAcertoEstoque, so the stock summed from the entries becomes the counted one.
#include <QChar>
#include <QDate>
#include <QList>
#include <QString>

class TvdQuery;

inline const QString MsgContagemSemDiferenca = QStringLiteral("Você não fez nenhuma contagem diferente do Estoque Atual!");

// One product of the count; tipo "I" ingredient, "N" nucleus, "R" ration.
struct TItemContagem {
    QString tipo;
    QString cdProduto;
    QString nmProduto;
    QString nmGrupo;
    double estoqueAtual = 0;
    double contagem = 0;
    double Diferenca() const { return contagem - estoqueAtual; }
    bool Difere() const;
};

// The count list as both grids show it: with the filter on only the rows whose count differs
// from the stock remain (the confirmation page); rows are addressed as shown.
class TListaContagem {
public:
    void Limpa() { m_itens.clear(); }
    void Adiciona(const TItemContagem& item) { m_itens.append(item); }
    void SetFiltro(bool ligado) { m_filtro = ligado; }
    bool Filtro() const { return m_filtro; }
    int NumLinhas() const;
    const TItemContagem& Linha(int linha) const { return m_itens.at(indice(linha)); }
    void DefineContagem(int linha, double valor) { m_itens[indice(linha)].contagem = valor; }
    QList<TItemContagem> Visiveis() const;
    const QList<TItemContagem>& Todas() const { return m_itens; }

private:
    int indice(int linha) const;
    QList<TItemContagem> m_itens;
    bool m_filtro = false;
};

// What the count grid accepts while typing: "." becomes ","; digits, "," and backspace pass;
// anything else answers a null character (refused).
QChar TeclaContagem(QChar tecla);
// The count a cell's text holds when it is left: empty is 0; "," is the decimal separator.
double ValorContagem(const QString& texto);

// The products of one kind the count takes: ticked, and the level ("I" one product, "G" one
// group, empty all) with its code.
struct TFiltroInsumo {
    bool marcado = false;
    QString nivel;
    QString codigo;
};

// Empties the list and its filter, then appends the active products of each ticked kind
// (ingredients, nuclei, rations, in this order) with the stock at the date, by name; the
// count starts equal to the stock.
void CarregaEstoqueContagem(TvdQuery& query, TListaContagem& lista, const TFiltroInsumo& ingredientes, const TFiltroInsumo& nucleos,
                            const TFiltroInsumo& racoes, const QDate& data);

struct TContagemEstoque {
    QString cdAcertoEstoque;
    QDate data;
    QString cdFuncionario;  // empty: none
    QList<TItemContagem> itens;  // only the differing ones are written
};

// A stored count: date and employee, each product with its stock before the adjustment and
// the count (the stock after it). Refills the connection's SaldoAcertoEstoque.
TContagemEstoque CarregaContagemEstoque(TvdQuery& query, const QString& cdAcertoEstoque);

// Writes the count (operacao 'I') or writes it again under the same code ('A': its entries
// and row deleted first), then refills SaldoAcertoEstoque for all kinds. Runs in the caller's
// transaction; entry keys come from each table's generator.
void GravaContagemEstoque(TvdQuery& query, QChar operacao, const TContagemEstoque& contagem);
// The count's entries of the three kinds; with the row too when asked.
void ExcluiContagemEstoque(TvdQuery& query, const QString& cdAcertoEstoque, bool comAcerto);
