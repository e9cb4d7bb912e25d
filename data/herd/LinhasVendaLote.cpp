/*
 * Maps between two numberings of the same rows: positions in the full list and positions among the
 * rows the filter leaves visible. Rows marked 'E' stay stored, so the form works with visible
 * positions while saving can still see the removed ones. The totals and the lot balance skip those
 * rows by the same filter.
 */
#include "data/herd/LinhasVendaLote.h"

#include "core/util/Excecoes.h"

int TLinhasVendaLote::Visiveis() const {
    if (!m_filtrado) return int(m_linhas.size());
    int n = 0;
    for (const TLinhaVendaLote& l : m_linhas)
        if (l.Ativo != QLatin1Char('E')) ++n;
    return n;
}

int TLinhasVendaLote::IndiceTodas(int visivel) const {
    // A position out of range gives -1, which Visivel turns into a huge index that at() refuses
    // with an exception.
    if (visivel < 0) return -1;
    int n = -1;
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        if (m_filtrado && m_linhas[i].Ativo == QLatin1Char('E')) continue;
        if (++n == visivel) return int(i);
    }
    return -1;
}

int TLinhasVendaLote::IndiceVisivel(int todas) const {
    if (todas < 0 || todas >= int(m_linhas.size())) return -1;
    // A hidden row has no visible position, even though it exists in the list.
    if (m_filtrado && m_linhas[size_t(todas)].Ativo == QLatin1Char('E')) return -1;
    int n = 0;
    for (int i = 0; i < todas; ++i)
        if (!m_filtrado || m_linhas[size_t(i)].Ativo != QLatin1Char('E')) ++n;
    return n;
}

int TLinhasVendaLote::Acrescenta(const TLinhaVendaLote& l) {
    m_linhas.push_back(l);
    // With the filter on, a row appended already marked 'E' returns -1.
    return IndiceVisivel(int(m_linhas.size()) - 1);
}

void TLinhasVendaLote::Remove(int visivel) {
    const int i = IndiceTodas(visivel);
    // An unknown position is ignored. Erasing shifts the later rows, so positions taken before the
    // call no longer hold.
    if (i >= 0) m_linhas.erase(m_linhas.begin() + i);
}

double TLinhasVendaLote::Agregado(const QString& nome) const {
    enum { Peso, Qtd, Cont } qual;
    if (nome.compare(QLatin1String("PesoTotal"), Qt::CaseInsensitive) == 0)
        qual = Peso;
    else if (nome.compare(QLatin1String("QtdTotal"), Qt::CaseInsensitive) == 0)
        qual = Qtd;
    else if (nome.compare(QLatin1String("ContTotal"), Qt::CaseInsensitive) == 0)
        qual = Cont;
    else
        throw EvdErro(QStringLiteral("O nome \"") + nome + QStringLiteral("\" não existe para este aggregate."));
    // The name is resolved first, so an unknown one raises even while the totals are switched off.
    if (!m_agregados) return 0;
    double total = 0;
    for (const TLinhaVendaLote& l : m_linhas) {
        if (m_filtrado && l.Ativo == QLatin1Char('E')) continue;
        total += qual == Peso ? l.Peso : qual == Qtd ? double(l.Qtd) : (l.cdLote.isEmpty() ? 0 : 1);
    }
    return total;
}

int DescontaQuantidadesGrid(int saldo, const TLinhasVendaLote& linhas, const QString& cdLote, const QString& cdSala,
                            int editada, int inicio) {
    const int n = linhas.Visiveis();
    for (int i = qMax(0, inicio); i < n; ++i) {
        if (i == editada) continue;
        const TLinhaVendaLote& l = linhas.Visivel(i);
        if (l.cdLote.trimmed() != cdLote.trimmed() || l.cdSalaLote.trimmed() != cdSala.trimmed()) continue;
        // qtdAnterior is negative: with a balance of 50, a stored row of -10 now set to 15 takes 5
        // more and leaves 45, while a new row of 15 leaves 35.
        saldo -= l.qtdAnterior + l.Qtd;
    }
    return saldo;
}
