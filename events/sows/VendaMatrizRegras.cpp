/*
 * Holds the animals of one load, splits its weight and value among them, and finds the event each
 * sale is measured from. A removed row with a stored sale code is copied to Excluidos, so the save
 * can still reach it. LeHistoricoVenda turns the query into a list and AnteriorDaVenda walks it
 * front to back, so the newest-first order of the query decides the answer.
 */
#include "events/sows/VendaMatrizRegras.h"

#include "core/db/vdQuery.h"

#include <cmath>

bool TAnimaisVenda::Contem(QChar sexo, const QString& cdAnimal) const {
    for (const TAnimalVenda& a : Linhas)
        if (a.sexo == sexo && a.cdAnimal == cdAnimal) return true;
    return false;
}

double TAnimaisVenda::PesoTotal() const {
    double soma = 0;
    for (const TAnimalVenda& a : Linhas) soma += a.peso;
    return soma;
}

double TAnimaisVenda::PesoNovaLinha(bool individual, double pesoSaida, double pesoTotal) const {
    if (individual) return pesoSaida;
    // The new row is not in Linhas yet, hence the + 1: with 3 rows and a total of 800 it shows
    // 200.
    return pesoTotal > 0 ? pesoTotal / (Quantidade() + 1) : 0;
}

void TAnimaisVenda::Remove(int linha) {
    if (linha < 0 || linha >= Quantidade()) return;
    const TAnimalVenda a = Linhas.at(linha);
    // Without a cdVenda nothing is stored, so the row just disappears. The search by cdVenda keeps
    // one entry per sale even if it comes back to the load and is removed again.
    if (!a.cdVenda.isEmpty()) {
        bool ja = false;
        for (const TAnimalVenda& e : Excluidos) ja = ja || e.cdVenda == a.cdVenda;
        if (!ja) Excluidos << a;
    }
    Linhas.removeAt(linha);
}

void TAnimaisVenda::Limpa() {
    Linhas.clear();
    Excluidos.clear();
}

double PesoSaidaVenda(bool individual, double pesoAnimal, double pesoTotal, int animais) {
    if (individual) return pesoAnimal;
    return animais > 0 ? pesoTotal / animais : 0;
}

double ValorVendaAnimal(bool individual, double valor, double pesoAnimal, double pesoTotal, int animais) {
    if (valor <= 0 || animais <= 0) return 0;
    // A value of 1000 for animals of 150 and 100 (total 250) gives 600 and 400 by weight, or 500
    // each by head.
    if (!individual || pesoTotal <= 0) return valor / animais;
    return valor * pesoAnimal / pesoTotal;
}

QList<TLinhaHistoricoVenda> LeHistoricoVenda(TvdQuery& q) {
    QList<TLinhaHistoricoVenda> linhas;
    const auto letra = [](const TvdField& f) {
        // A NULL or blank field becomes a null QChar, since an empty string has no position 0 to
        // read.
        const QString s = f.IsNull() ? QString() : f.AsString().trimmed();
        return s.isEmpty() ? QChar() : s.at(0).toUpper();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        TLinhaHistoricoVenda l;
        const TvdField data = q.FieldByName(QStringLiteral("Data"));
        if (!data.IsNull()) l.data = data.AsDate();
        l.flag = letra(q.FieldByName(QStringLiteral("Flag")));
        l.operacao = q.FieldByName(QStringLiteral("Operacao")).AsString().trimmed();
        const TvdField codigo = q.FieldByName(QStringLiteral("Codigo"));
        l.codigo = codigo.IsNull() ? -1 : static_cast<int>(codigo.AsInteger());
        l.situacao = letra(q.FieldByName(QStringLiteral("Situacao")));
        linhas << l;
    }
    return linhas;
}

namespace {
void tomaAnterior(TAnteriorVenda& r, const TLinhaHistoricoVenda& l) {
    r.data = l.data;
    r.flag = l.flag;
    r.operacao = l.operacao;
    r.codigo = l.codigo;
}
}  // namespace

TAnteriorVenda AnteriorDaVenda(const QList<TLinhaHistoricoVenda>& h, QChar situacaoAnimal, QChar letraSaida, int cdVenda,
                               bool ocorrenciaPropria) {
    TAnteriorVenda r;
    const QChar descarte = QLatin1Char('2');
    if (cdVenda < 0) {
        if (!h.isEmpty()) tomaAnterior(r, h.first());
        r.jaDescartado = situacaoAnimal == QLatin1Char('D') || situacaoAnimal == descarte || situacaoAnimal == QLatin1Char('M');
        // The first 'D' row is the newest one. If there is none, the animal still counts as culled
        // and the code stays -1.
        if (r.jaDescartado)
            for (const TLinhaHistoricoVenda& l : h)
                if (l.situacao == QLatin1Char('D')) {
                    r.cdOcorrenciaDescarte = l.codigo;
                    r.flagDescarte = l.flag;
                    break;
                }
        return r;
    }
    int i = 0;
    while (i < h.size() && !(h.at(i).flag == letraSaida && h.at(i).codigo == cdVenda)) ++i;
    if (i >= h.size()) return r;
    bool anterior = false;
    // A sale with its own cull needs some row other than '2' behind it. With only [sale, '2'] the
    // result stays empty, the cull fields included.
    for (int j = i + 1; j < h.size() && !anterior; ++j) anterior = !(ocorrenciaPropria && h.at(j).flag == descarte);
    if (!anterior) return r;
    // For the rows [sale, '2', X], a sale with its own cull passes over the '2' and takes X, while
    // any other sale takes the '2' row itself.
    for (int j = i + 1; j < h.size(); ++j) {
        const TLinhaHistoricoVenda& l = h.at(j);
        if (l.flag == descarte) {
            if (!r.jaDescartado) {
                r.jaDescartado = true;
                r.cdOcorrenciaDescarte = l.codigo;
                r.flagDescarte = l.flag;
            }
            if (!r.jaDescartado || ocorrenciaPropria) continue;
        }
        tomaAnterior(r, l);
        break;
    }
    return r;
}
