#pragma once
// The collective purchase or sale note of the feed mill without a window: the kinds of its items,
// which item buttons a note shows, its item list, the rations whose production failed inside the
// note, the row an item form edits and the note's account lines (accounts of the mill's group).
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

class TvdQuery;

// Item kinds by index; the index picks the item's button, hot key and form.
enum TipoItemColetiva { ItemIngrediente = 0, ItemNucleo = 1, ItemRacao = 2, ItemDespesas = 3, ItemReceitas = 4 };
// "Ingrediente", "Núcleo", "Ração", "Despesas", "Receitas".
const QStringList& TiposItemColetiva();
// The index of a kind name (trimmed), -1 when unknown.
int IndiceTipoItemColetiva(const QString& tipo);

// The note kind: 'E' sale, 'S' purchase. Any other letter answers the error text; empty when valid.
QString ErroTipoTelaColetiva(const QString& tipo);
inline const QString MsgTipoTelaColetiva =
    QStringLiteral("Erro na criação do formulário, flTipo tela só pode ser 'E'(entrada) ou 'S'(saida)");

// The product buttons a note shows: a sale by the farm's sales settings; a purchase never buys nuclei.
struct TBotoesColetiva {
    bool ingrediente = true, nucleo = true, racao = true;
};
TBotoesColetiva BotoesColetiva(QChar tipo, bool vendeIngrediente, bool vendeNucleo, bool vendeRacao);
// A hot key that inserts an item of this kind acts in this note (Alt+N only in a sale note).
bool AtalhoInsereNaColetiva(QChar tipo, int indice);

// One line of the note's item list.
struct TItemNotaColetiva {
    QString tipo, nome, chaveProduto, chaveLancamento, observacao;
    double quantidade = 0, unitario = 0, total = 0;
};
// The note's items (ingredients, nuclei, rations, account lines), kind and name trimmed.
QList<TItemNotaColetiva> ItensNotaColetiva(TvdQuery& query, const QString& cdNota);
double TotalItensColetiva(const QList<TItemNotaColetiva>& itens);
// Quantity and unit cells: "-" for zero, the formatted value otherwise.
QString TextoQuantidadeColetiva(double valor, int casas);

// Rations whose production failed inside the open note: names no longer listed go away.
QStringList PodaRacoesBloqueadas(const QStringList& bloqueadas, const QList<TItemNotaColetiva>& itens);
// The remembered ration is added when it is listed and not there yet.
QStringList AcrescentaRacaoBloqueada(const QStringList& bloqueadas, const QString& racao, const QList<TItemNotaColetiva>& itens);
// The first blocked ration still listed; empty when the note may be confirmed.
QString RacaoBloqueadaNaNota(const QStringList& bloqueadas, const QList<TItemNotaColetiva>& itens);
inline const QString MsgRacaoBloqueadaColetiva = QStringLiteral(
    "A ração: \r\r\"%p\"\r\rNão pode ser produzida por falta de estoque. Exclua esta ração para confirmar a venda.");

// The row an item form edits or deletes: the product entry of the note's kind ('C' purchase,
// 'V' sale) or the account line with that key.
QStringList SQLItemNotaColetiva(int indice, const QString& chaveLancamento, QChar tipoNota);

// The account group of the mill's note lines.
inline constexpr int kGrupoContaNotaFabrica = 31;
// Every account of that group, by name.
QStringList SQLContasNotaFabrica();
// The note already has a line of the account.
bool ContaJaNaNota(TvdQuery& query, const QString& cdConta, const QString& cdNota);
inline const QString MsgContaJaNaNota = QStringLiteral("Já existe o item \"%p\" para a nota \"%p\".");
inline const QString MsgCancelarColetiva = QStringLiteral(
    "ATENÇÃO!\r\rVocê está cancelando a %p coletiva.\r\rAo cancelar a operação, as alterações dos itens relacionados NÃO serão "
    "salvos.\r\rTem certeza de que deseja cancelar?");
