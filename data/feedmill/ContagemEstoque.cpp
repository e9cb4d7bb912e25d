/*
 * Takes a stock count from loading to saving. The current stock fills a list in which each count
 * starts equal to the stock; the counts that differ after editing are saved as adjusting entries
 * under one header row, and a saved count can be read back or deleted. One small table of product
 * types supplies the names of the tables and columns, and the farm's quantity decimals decide
 * everywhere what counts as a difference.
 */
#include "data/feedmill/ContagemEstoque.h"

#include "core/db/vdQuery.h"
#include "core/sql/LiteralSQL.h"
#include "data/feedmill/ConfiguracaoFabrica.h"
#include "data/feedmill/fabSQLComum.h"
#include "data/feedmill/fabSQLFirebird.h"

namespace {
struct TTabelaTipo {
    const char* letra;
    const char* palavra;  // efabLancamento + word, cd + word, qt + word
};
// The order must match the filter array in CarregaEstoqueContagem, which pairs the two by index.
// "N", for example, leads to efabLancamentoNucleo with cdLancamentoNucleo, cdNucleo and qtNucleo.
constexpr TTabelaTipo kTipos[] = {{"I", "Ingrediente"}, {"N", "Nucleo"}, {"R", "Racao"}};

// Blanks and case are ignored, so " n " finds the nucleus row. An unknown type raises an error,
// since no table name could be built from it.
const TTabelaTipo& tabelaDoTipo(const QString& tipo) {
    for (const TTabelaTipo& t : kTipos)
        if (tipo.trimmed().compare(QLatin1String(t.letra), Qt::CaseInsensitive) == 0) return t;
    throw EvdErro(QStringLiteral("Tipo de produto inválido: \"%1\".").arg(tipo));
}
}  // namespace

bool TItemContagem::Difere() const {
    // the stock comes with the farm's quantity decimals: what differs below them is no difference
    return fabSQL::arredonda(Diferenca(), ConfiguracaoFabrica.CasasQuantidade()) != 0;
}

// Counted anew at each call, because editing a count can bring an item into the filtered view or
// take it out.
int TListaContagem::NumLinhas() const {
    if (!m_filtro) return int(m_itens.size());
    int n = 0;
    for (const TItemContagem& i : m_itens)
        if (i.Difere()) ++n;
    return n;
}

// Turns a visible row into a position in m_itens. With the filter on and differences only at
// positions 1 and 4, row 0 gives 1, row 1 gives 4 and row 2 gives -1. With the filter off the row
// comes back unchecked.
int TListaContagem::indice(int linha) const {
    if (!m_filtro) return linha;
    int n = -1;
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].Difere() && ++n == linha) return i;
    return -1;
}

QList<TItemContagem> TListaContagem::Visiveis() const {
    QList<TItemContagem> r;
    for (int i = 0; i < NumLinhas(); ++i) r << Linha(i);
    return r;
}

// Filters one typed key; a null QChar means the key is refused. The dot becomes a comma because
// ValorContagem drops dots: a typed "1.5" would otherwise be read as 15. Character 8 is backspace.
QChar TeclaContagem(QChar tecla) {
    if (tecla == QLatin1Char('.')) return QLatin1Char(',');
    if (tecla.isDigit() || tecla == QLatin1Char(',') || tecla == QChar(8)) return tecla;
    return {};
}

// "1.234,5" loses its dot, then the comma becomes the decimal point, giving 1234.5. Empty text and
// text that is no number, such as "1,2,3", both give 0.
double ValorContagem(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty()) return 0;
    t.remove(QLatin1Char('.'));  // thousands as the grid shows them
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

void CarregaEstoqueContagem(TvdQuery& query, TListaContagem& lista, const TFiltroInsumo& ingredientes, const TFiltroInsumo& nucleos,
                            const TFiltroInsumo& racoes, const QDate& data) {
    lista.Limpa();
    // Freshly loaded items have no difference yet, so a filter left on would show an empty list.
    lista.SetFiltro(false);
    const TFiltroInsumo* filtros[] = {&ingredientes, &nucleos, &racoes};
    for (int k = 0; k < 3; ++k) {
        const TFiltroInsumo& f = *filtros[k];
        if (!f.marcado) continue;
        fabSQLFirebird.SelecionaEstoqueTipo(query, f.codigo, data, f.nivel, QLatin1String(kTipos[k].letra), QStringLiteral("P"), true,
                                            true);
        for (query.First(); !query.Eof(); query.Next()) {
            TItemContagem i;
            i.tipo = QLatin1String(kTipos[k].letra);
            i.cdProduto = query.FieldByName(QStringLiteral("cdProduto")).AsString().trimmed();
            i.nmProduto = query.FieldByName(QStringLiteral("nmProduto")).AsString().trimmed();
            i.nmGrupo = query.FieldByName(QStringLiteral("nmGrupo")).AsString().trimmed();
            i.estoqueAtual = query.FieldByName(QStringLiteral("qtEstoqueAtual")).AsFloat();
            // An item left unedited therefore shows no difference and gets no entry when the count
            // is saved.
            i.contagem = i.estoqueAtual;
            lista.Adiciona(i);
        }
        query.Close();
    }
}

TContagemEstoque CarregaContagemEstoque(TvdQuery& query, const QString& cdAcertoEstoque) {
    TContagemEstoque c;
    c.cdAcertoEstoque = cdAcertoEstoque.trimmed();
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(query, true, true, true);
    fabSQLFirebird.SelecionaItensAcertoEstoque(query, fabSQL::codigo(c.cdAcertoEstoque), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("D"),
                                               true, true, true, false);
    bool primeiro = true;
    for (query.First(); !query.Eof(); query.Next()) {
        // Date and employee are taken from the first row only. Without rows the date stays invalid
        // and the employee empty.
        if (primeiro) {
            c.data = query.FieldByName(QStringLiteral("dtAcerto")).AsDate();
            const TvdField f = query.FieldByName(QStringLiteral("cdFuncionario"));
            c.cdFuncionario = f.IsNull() ? QString() : f.AsString().trimmed();
            primeiro = false;
        }
        TItemContagem i;
        i.tipo = query.FieldByName(QStringLiteral("tipo")).AsString().trimmed();
        i.cdProduto = query.FieldByName(QStringLiteral("cdProduto")).AsString().trimmed();
        i.nmProduto = query.FieldByName(QStringLiteral("nmProduto")).AsString().trimmed();
        i.nmGrupo = query.FieldByName(QStringLiteral("nmGrupo")).AsString().trimmed();
        i.estoqueAtual = query.FieldByName(QStringLiteral("estoque")).AsFloat();
        i.contagem = query.FieldByName(QStringLiteral("contagem")).AsFloat();
        c.itens << i;
    }
    query.Close();
    return c;
}

// Clears the entry tables of all three product types by the count's code, then the header they
// refer to. With comAcerto false the header row stays.
void ExcluiContagemEstoque(TvdQuery& query, const QString& cdAcertoEstoque, bool comAcerto) {
    const QString codigo = fabSQL::codigo(cdAcertoEstoque);
    for (const TTabelaTipo& t : kTipos)
        fabSQLFirebird.SQLDelete(query, QStringLiteral("efabLancamento") + QLatin1String(t.palavra), {{QStringLiteral("cdAcertoEstoque"), codigo}});
    if (comAcerto) fabSQLFirebird.SQLDelete(query, QStringLiteral("efabAcertoEstoque"), {{QStringLiteral("cdAcertoEstoque"), codigo}});
}

// 'A' replaces the saved count under the same code; any other operation only inserts. Call it
// inside a transaction: an item of unknown type raises an error after the header, and perhaps some
// entries, are already written.
void GravaContagemEstoque(TvdQuery& query, QChar operacao, const TContagemEstoque& c) {
    const QString codigo = fabSQL::codigo(c.cdAcertoEstoque);
    const QString data = c.data.isValid() ? fabSQLFirebird.getFormatedDate(c.data) : QStringLiteral("NULL");
    const QString empresa = fabSQL::codigo(fabSQL::empresaAtual());
    // The old entries must go before the new ones are written, or both sets of adjustments would
    // count.
    if (operacao == QLatin1Char('A')) ExcluiContagemEstoque(query, c.cdAcertoEstoque, true);
    fabSQLFirebird.SQLInsert(query, QStringLiteral("efabAcertoEstoque"),
                             {{QStringLiteral("cdAcertoEstoque"), codigo},
                              {QStringLiteral("cdFuncionario"), fabSQL::codigoOuNulo(c.cdFuncionario)},
                              {QStringLiteral("dtAcerto"), data},
                              {QStringLiteral("cdEmpresa"), empresa}});
    const int casas = ConfiguracaoFabrica.CasasQuantidade();
    for (const TItemContagem& i : c.itens) {
        if (!i.Difere()) continue;
        const TTabelaTipo& t = tabelaDoTipo(i.tipo);
        const QString palavra = QLatin1String(t.palavra);
        const QString tabela = QStringLiteral("efabLancamento") + palavra;
        const QString chave = QStringLiteral("cdLancamento") + palavra;
        // Rounded with the same decimals as Difere(), so an item that passed the test above never
        // yields a zero entry.
        const double diferenca = fabSQL::arredonda(i.Diferenca(), casas);
        // Asked for inside the loop, since every entry needs its own key from the table of its
        // type.
        const qint64 novo = fabSQLFirebird.GetMaxField(query, tabela, chave) + 1;
        // The quantity keeps its sign and the flag follows it: a difference of -2.5 is written as
        // -2.5 with '0', and 2.5 with '1'.
        fabSQLFirebird.SQLInsert(query, tabela,
                                 {{chave, QString::number(novo)},
                                  {QStringLiteral("cd") + palavra, fabSQL::codigo(i.cdProduto)},
                                  {QStringLiteral("dtLancamento"), data},
                                  {QStringLiteral("qt") + palavra, NumeroSQL(diferenca, casas)},
                                  {QStringLiteral("flTipoLancamento"), diferenca >= 0 ? QStringLiteral("'1'") : QStringLiteral("'0'")},
                                  {QStringLiteral("cdEmpresa"), empresa},
                                  {QStringLiteral("cdAcertoEstoque"), codigo}});
    }
    // Runs after the last insert so that the balances take in the new entries.
    fabSQLFirebird.AtualizaSaldoAcertoEstoque(query, true, true, true);
}
