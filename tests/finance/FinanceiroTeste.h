/*
 * Fills a Firebird test database with finance rows under fixed keys and replaces the two points
 * where the finance code would wait for a user: message boxes and the instalment plan dialog.
 * SetUp points the global application object at the database, installs both doubles and then
 * inserts the rows. A test sets `resposta` and `confirmaPlano` before calling the code, then reads
 * `mensagens` and `pedidos` for what was asked and the query helpers for what was written.
 * TearDown removes the doubles, which hold a pointer to the fixture object.
 */
#pragma once
// The farm database the finance tests share: farm 1 (production system U) with two active
// employees and one who left, expense, salary and income accounts, a supplier, lot 7, a
// purchase note of 3 000,00 paid in three open instalments of 1 000,00, an open expense of
// 200,00 and an open receipt of 600,00, and the user's finance filter row. The instalment
// plan dialog is answered by a double that keeps what it was asked and either cancels or
// writes a plan of two instalments.
#include "core/app/GlobaisGranja.h"
#include "core/app/vdAplicacao.h"
#include "core/db/vdConnection.h"
#include "core/text/Mensagem.h"
#include "data/herd/Financeiro.h"
#include "data/herd/ParcelasFinanceiras.h"
#include "support/BancoFazenda.h"
#include "support/RestauraAplicacao.h"
#include "support/ValoresBanco.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <optional>

namespace TesteFinanceiro {

// Keys of the rows the fixture writes.
inline const QString kContaSalarios = QStringLiteral("20");    // group 6 (labour), expense
inline const QString kContaConsultoria = QStringLiteral("21");  // group 11, expense
inline const QString kContaAluguel = QStringLiteral("22");      // group 2, income
inline const QString kFornecedor = QStringLiteral("5");
inline const QString kLote = QStringLiteral("7");
inline const QString kNota = QStringLiteral("40");
inline const QString kParcelaNota = QStringLiteral("9001");      // -1 000,00 of the note
inline const QString kDespesaAberta = QStringLiteral("9101");    // -200,00
inline const QString kReceitaAberta = QStringLiteral("9201");    // +600,00
// Carries a value in PesoMovimento and none in vlMovimento, so code that adds up money meets a
// NULL here.
inline const QString kDividaKg = QStringLiteral("9301");         // 1 500 kg owed

// A derived fixture that overrides SetUp must call this one first, because the connection, the
// doubles and the rows all come from it.
class Base : public ::testing::Test {
protected:
    void SetUp() override {
        vdAplicacao.SeTvdDBType(TvdDBType::vddbtypeFirebird);
        vdAplicacao.SetEmpresa(QStringLiteral("1"));
        vdAplicacao.SetUsuario(QStringLiteral("0"));
        vdAplicacao.SetADOConnection(&banco.Conexao());
        ContextoGranja.flSPS = QStringLiteral("U");
        // The text is recorded before the answer is given, so a test can check both the wording
        // and the order of the messages. The same `resposta` answers whatever is asked until the
        // test changes it.
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return resposta;
        });
        // Read before the next statement replaces it; afterwards the previous dialog could no
        // longer be recovered for TearDown.
        dialogoAnterior = DialogoParcelas();
        DefineDialogoParcelas([this](TvdConnection& c, const TPresetsParcelas& p) {
            pedidos << p;
            // Cancelling comes after the request is stored, so `pedidos` shows that the dialog was
            // opened even when no plan was written.
            if (!confirmaPlano) return false;
            TPlanoParcelas plano;
            plano.documento = p;
            // The total may arrive signed, as expenses are stored negative, while the plan takes a
            // magnitude: -200 becomes 200 to pay.
            plano.vlAPagar = qAbs(p.valorTotal);
            plano.nuParcelas = 2;
            plano.dtPrimeiraParcela = p.dataDocumento;
            plano.formaDemais = FormaParcelas::MesmoDiaDoMes;
            // Works from the plan itself, so the amount, count, first date and form above must be
            // filled in before this call.
            plano.parcelas = GeraParcelasPlano(plano);
            GravaParcelas(c, plano);
            return true;
        });
        TvdConnection& c = banco.Conexao();
        // Rows that others refer to go in first, such as note 40 before instalments 9001 to 9003.
        // Employee 504 is active but belongs to farm 2, so a payroll that forgets the farm filter
        // picks up his 7000; with the filter and the active flag, the salaries of farm 1 add up to
        // 1000 + 2000 = 3000.
        for (const char* sql : {
                 "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS) VALUES (1, 'GRANJA UM', 'U')",
                 "INSERT INTO emrEmpresa (cdEmpresa, nmEmpresa, flSPS) VALUES (2, 'GRANJA DOIS', 'U')",
                 "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, flAtivo) "
                 "VALUES (501, 1, 'ANA', 1000, 20, 'S')",
                 "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, flAtivo) "
                 "VALUES (502, 1, 'BRUNO', 2000, NULL, 'S')",
                 "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, flAtivo) "
                 "VALUES (503, 1, 'CARLA', 5000, 10, 'N')",
                 "INSERT INTO emrFuncionario (cdFuncionario, cdEmpresa, nmFuncionario, vlSalario, peEncargo, flAtivo) "
                 "VALUES (504, 2, 'DAVI', 7000, 10, 'S')",
                 "INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (20, 20, 'FOLHA DA GRANJA', 6, 'S')",
                 "INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (21, 21, 'CONSULTORIA', 11, 'S')",
                 "INSERT INTO evdConta (cdConta, nuConta, nmConta, cdGrupoConta, flOperacao) VALUES (22, 22, 'ALUGUEL RECEBIDO', 2, 'E')",
                 "INSERT INTO evdEntidade (cdEntidade, nmEntidade, flTipoPessoa, flSituacao) VALUES (5, 'AGROPECUARIA BOA VISTA', '2', 'A')",
                 "INSERT INTO emrLote (cdLote, cdEmpresa, nmLote, flSituacao) VALUES (7, 1, 'LOTE SETE', 'F')",
                 "INSERT INTO evdNota (cdNota, cdEmpresa, nuNota, dtNota, vlTotalNota, cdEntidade, flTipoPagamento, flTipoNota) "
                 "VALUES (40, 1, 'NF-40', '2026-11-02', 3000, 5, 'P', 'S')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdEntidade, vlMovimento, dtMovimento, flSituacao, cdNota, "
                 "flTipoPagamento) VALUES (9001, 1, 5, -1000, '2025-12-02', 'A', 40, 'P')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdEntidade, vlMovimento, dtMovimento, flSituacao, cdNota, "
                 "flTipoPagamento) VALUES (9002, 1, 5, -1000, '2027-01-02', 'A', 40, 'P')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdEntidade, vlMovimento, dtMovimento, flSituacao, cdNota, "
                 "flTipoPagamento) VALUES (9003, 1, 5, -1000, '2027-02-02', 'A', 40, 'P')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, cdEntidade, vlMovimento, dtMovimento, flSituacao, "
                 "flTipoPagamento, cdLote, Obs) VALUES (9101, 1, 21, 5, -200, '2026-12-10', 'A', 'P', 7, 'VISITA TECNICA')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, vlMovimento, dtMovimento, flSituacao, "
                 "flTipoPagamento) VALUES (9201, 1, 22, 600, '2026-12-15', 'A', 'P')",
                 "INSERT INTO evdMovFinanceira (cdMovFinanceira, cdEmpresa, cdConta, cdEntidade, PesoMovimento, dtMovimento, flSituacao, "
                 "flTipoPagamento) VALUES (9301, 1, 21, 5, -1500, '2025-12-20', 'A', 'P')",
                 "INSERT INTO evdFiltroMovFinanceira (cdFiltroMovFinanceira, cdEmpresa, cdUsuario, flIncluiNota) VALUES (1, 1, 0, 'N')",
             })
            c.ExecutaComando(QString::fromUtf8(sql));
    }
    // Both handlers capture `this`, so they must be gone before the fixture object is destroyed.
    void TearDown() override {
        DefineDialogoParcelas(dialogoAnterior);
        DefineRespostaMensagens(nullptr);
    }

    TvdConnection& conexao() { return banco.Conexao(); }
    QString valor(const QString& sql) { return ValorTexto(banco.Conexao(), sql); }
    qint64 inteiro(const QString& sql) { return ValorInteiro(banco.Conexao(), sql); }
    // One column of the entry as text ("NULL" when empty).
    QString coluna(const QString& cdMov, const QString& campo) {
        // A missing key gives "<nenhuma linha>" and an empty column "NULL", so a failed assertion
        // tells the two apart. Trimming drops the blanks that pad fixed-width CHAR columns.
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT ") + campo +
                                             QStringLiteral(" FROM evdMovFinanceira WHERE cdMovFinanceira = ") + cdMov);
        if (!q.next()) return QStringLiteral("<nenhuma linha>");
        return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString().trimmed();
    }
    // Counts across farms and starts at 6 with the rows of SetUp; a test compares against that or
    // against a count taken earlier.
    qint64 linhas() { return inteiro(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira")); }
    // The entries written after the fixture's, by key.
    QStringList novas(const QString& campos) {
        // Relies on generated keys staying below 9000 while the fixture's entries start at 9001. A
        // row comes back as its columns joined by blanks, for example "21 A" for "cdConta,
        // flSituacao".
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT ") + campos +
                                             QStringLiteral(" FROM evdMovFinanceira WHERE cdMovFinanceira < 9000 ORDER BY cdMovFinanceira"));
        QStringList l;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < q.record().count(); ++i)
                c << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString().trimmed());
            l << c.join(QLatin1Char(' '));
        }
        return l;
    }
    // The INSERT of note 40 leaves vlTotalAtual out, so a value here comes from the code under
    // test or from a column default.
    QString totalAtualNota() {
        QSqlQuery q = banco.Conexao().Executa(QStringLiteral("SELECT vlTotalAtual FROM evdNota WHERE cdNota = 40"));
        if (!q.next()) return QStringLiteral("<nenhuma linha>");
        return q.value(0).isNull() ? QStringLiteral("NULL") : q.value(0).toString();
    }

    // Members are built in declaration order and destroyed in reverse, so this one outlives the
    // database below.
    TRestauraAplicacao restaura;
    TAmbienteTeste ambiente;
    // Built from `ambiente`, which therefore has to stay declared above it.
    TBancoFazenda banco{ambiente};
    QStringList mensagens;
    int resposta = 1;
    // Cancelling is the default; a test that wants the two instalments written sets this to true
    // before the call.
    bool confirmaPlano = false;
    QList<TPresetsParcelas> pedidos;
    TDialogoParcelas dialogoAnterior;
};

}  // namespace TesteFinanceiro
