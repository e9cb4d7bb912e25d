#pragma once
// Ground of the lot-movement form tests: the maternity form fixture (forms handed over as the
// herd screen hands them, a fixed today, messages kept) with the reference date on that same
// today, farms that do not place lots in rooms, and the lots, entries, causes and buyers the
// tests move.
#include "core/app/GlobaisGranja.h"
#include "core/util/Datas.h"
#include "core/util/Excecoes.h"
#include "events/sows/MaternidadeFormTeste.h"
#include "ui/forms/CriaControle.h"

class TTesteFormLote : public TTesteFormMaternidade {
protected:
    static constexpr int kCausa = 901;     // a death cause of growing and finishing pigs
    static constexpr int kEntidade = 901;  // a buyer and supplier

    void SetUp() override {
        TTesteFormMaternidade::SetUp();
        DefineDataReferencia(kHoje);
        ContextoGranja.flLocalizacao = QStringLiteral("N");
        ContextoGranja.flHospital = QStringLiteral("U");
        r.Executa(QStringLiteral("INSERT INTO emrCausa (cdCausa, nmCausa, flLeitao, flTerminado, flLeitaoLactante, flSituacao) "
                                 "VALUES (%1, 'DIARREIA TESTE', 'S', 'S', 'N', 'A')")
                      .arg(kCausa));
        r.Executa(QStringLiteral("INSERT INTO emrCausaOcorrencia (cdCausaOcorrencia, cdCausa, cdTipoOcorrencia) VALUES (%1, %1, 1)").arg(kCausa));
        r.Executa(QStringLiteral("INSERT INTO evdEntidade (cdEntidade, nmEntidade, flSituacao) VALUES (%1, 'FRIGORIFICO TESTE', 'A')").arg(kEntidade));
    }
    void TearDown() override {
        DefineDataReferencia({});
        TTesteFormMaternidade::TearDown();
    }
    // A lot standing in the phase with an entry of `quantidade` piglets born 60 days before.
    void lote(int cdLote, int fase, const QDate& entrada, int quantidade) {
        r.InsereLoteComDatas(cdLote, QStringLiteral("L%1").arg(cdLote), QString::number(fase));
        movimento(cdLote, fase, QStringLiteral("C"), entrada, quantidade);
    }
    int movimento(int cdLote, int fase, const QString& tipo, const QDate& data, int quantidade, const QString& tipoVenda = {}) {
        TMovimentoTeste m;
        m.lote = cdLote;
        m.fase = fase;
        m.tipo = tipo;
        m.data = data;
        m.quantidade = quantidade;
        m.nascimento = data.addDays(-60);
        m.tipoVenda = tipoVenda;
        return r.InsereMovimento(m);
    }
    template <typename F>
    std::unique_ptr<F> abreMovimento(const char* classe, QChar modo, int fase, int cdMovAnimais = 0) {
        const QString sql = cdMovAnimais ? QStringLiteral("SELECT * FROM emrMovAnimais WHERE cdMovAnimais = %1").arg(cdMovAnimais) : QString();
        return Abre<F>(classe, modo, sql, fase);
    }
    // The lookup put on a code as the user's choice leaves it.
    static void escolhe(TvdSearch* s, int codigo) {
        s->setText(QString::number(codigo));
        s->PesquisaCodigo(QString::number(codigo));
    }
    int conta(const QString& sql) { return inteiro(QStringLiteral("SELECT COUNT(*) ") + sql); }
};
