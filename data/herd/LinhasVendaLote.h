#pragma once
// The lots of one sale load as the lot sale form keeps them before they are written: one row
// per lot (and room) with its state, the rows marked for removal hidden by the filter and out
// of the totals, and the totals read by name. Kept apart from the window so that the balance
// offered for a lot already in the load is tested without one.
#include <QString>
#include <vector>

struct TLinhaVendaLote {
    QString nmLote;
    int Qtd = 0;  // animals sold from the lot, positive
    QString nmCausa;
    double Peso = 0;  // the row's weight with individual weights, else 0
    QString cdLote;
    QString cdCausa;
    // 'I' new (not stored yet), 'A' stored, 'E' stored and marked for removal.
    QChar Ativo = QLatin1Char('I');
    QString cdMovAnimais;  // the stored sale movement (rows 'A' and 'E')
    int qtdAnterior = 0;   // the stored movement's quantity as stored (negative); 0 for new rows
    QString cdMovAnimais2;  // the paired purchase on another farm, or empty
    QString Operacao;       // "Incluir", "Alterar", "Excluir" while a stored load is saved
    QString cdSalaLote, nmSalaLote;
    QString ID1Leitao;
};

class TLinhasVendaLote {
public:
    // The rows in order, hidden ones included.
    std::vector<TLinhaVendaLote>& Todas() { return m_linhas; }
    const std::vector<TLinhaVendaLote>& Todas() const { return m_linhas; }

    // The filter "Ativo <> 'E'": on, the removed rows are hidden from the visible list.
    bool Filtrado() const { return m_filtrado; }
    void SetFiltrado(bool f) { m_filtrado = f; }
    int Visiveis() const;
    // Position in Todas() of the n-th visible row; -1 when out of range.
    int IndiceTodas(int visivel) const;
    int IndiceVisivel(int todas) const;
    TLinhaVendaLote& Visivel(int n) { return m_linhas.at(size_t(IndiceTodas(n))); }
    const TLinhaVendaLote& Visivel(int n) const { return m_linhas.at(size_t(IndiceTodas(n))); }

    // Appends a row; its visible position.
    int Acrescenta(const TLinhaVendaLote& l);
    // Drops the visible row at once.
    void Remove(int visivel);
    void Limpa() { m_linhas.clear(); }

    // The totals over the visible rows: "PesoTotal" sum of Peso, "QtdTotal" sum of Qtd,
    // "ContTotal" count of lots (names compared without case). While switched off they read
    // 0. Raises for an unknown name.
    bool AgregadosAtivos() const { return m_agregados; }
    void SetAgregadosAtivos(bool a) { m_agregados = a; }
    double Agregado(const QString& nome) const;

private:
    std::vector<TLinhaVendaLote> m_linhas;
    bool m_filtrado = true;
    bool m_agregados = true;
};

// The balance of a lot in the phase less what the other rows of the load already take: for
// every visible row of the same lot and room (an empty room equals an empty room) from
// `inicio` on, except the row `editada` (visible positions; -1 none), its qtdAnterior plus
// its Qtd. A stored row thus gives back what it had and takes what it has now.
int DescontaQuantidadesGrid(int saldo, const TLinhasVendaLote& linhas, const QString& cdLote, const QString& cdSala,
                            int editada, int inicio = 0);
