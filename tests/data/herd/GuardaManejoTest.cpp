// The herd management screen's guard on the herd fixture: which rows may be altered or
// excluded, the refusal texts, the flags handed to the entry forms, and the include check of
// declassified and hospital piglets.
#include "TesteRebanhoBase.h"

#include "core/herd/DatasRebanho.h"
#include "data/herd/GuardaManejo.h"

namespace {

// Checks the decisions that VerificaAlteracaoManejo and VerificaInclusaoManejo take before a herd
// record is altered, excluded or included. A test obtains a TLinhaManejo from the database or
// builds one by hand, passes it with an item number and mode 'A' or 'E', and compares the
// permission, the exact refusal text and the flags returned. The line is a snapshot, whereas
// related events are looked up in the database at the time of the call. When the sow's history
// matters, it is also left open in the query historico, which the calls of a test share.
const QString kExclusaoMatriz = QStringLiteral(
    "A matriz \"102\" já registrou uma ou mais operações de manejo na granja.\r\rPara eliminá-la do plantel, você deve excluir "
    "primeiro TODAS as operações registradas para ela no sistema (coberturas, partos, desmames, ...).\r\rEssa não é uma operação "
    "recomendada. Em caso de dúvida, entre em contato com o suporte.");

// Fixes the farm settings the guard depends on and shortens its call. The helpers read through q,
// while historico is kept apart for what the guard loads.
class GuardaManejo : public TTesteRebanho {
protected:
    void SetUp() override {
        TTesteRebanho::SetUp();
        ContextoGranja.flSPS = QStringLiteral("C");
        // With the pre-nursery switched on, phase 3 is the farm's first lot phase; the weaning
        // test relies on that.
        ContextoGranja.flPreCreche = QStringLiteral("S");
    }
    // The first row of a query on the fixture, as the screen's list holds it.
    TLinhaManejo linha(const QString& sql) {
        q.Close();
        q.SQL() = QStringList{sql};
        q.Open();
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_FALSE(q.IsEmpty()) << sql.toStdString();
        return TLinhaManejo::DaQuery(q, 0);
    }
    TLinhaManejo matriz(int cdMatriz) { return linha(QStringLiteral("SELECT * FROM emrMatriz WHERE cdMatriz = %1").arg(cdMatriz)); }
    TLinhaManejo cobertura(int cd) { return linha(QStringLiteral("SELECT * FROM emrCobertura WHERE cdCobertura = %1").arg(cd)); }
    // Reorders the arguments: the phase comes last here and defaults to 0, while the guard expects
    // it before the mode. Each call may refill historico.
    TResultadoGuardaManejo guarda(int item, QChar modo, const TLinhaManejo& l, int fase = 0) {
        return VerificaAlteracaoManejo(r.Conexao(), item, fase, modo, l, historico);
    }
    // A sow whose history is one covering on the date given.
    int matrizComCobertura(const QString& id, int& cob) {
        // She enters on 1 May and is covered on 10 May, so the covering is her latest event until
        // a test adds another. Its code goes back through cob.
        const int m = r.InsereMatriz(id, QDate(2024, 5, 1));
        cob = r.InsereCobertura(m, 1, QDate(2024, 5, 10));
        return m;
    }

    TvdQuery historico{&r.Conexao()};
};

TEST_F(GuardaManejo, MatrizSoComCoberturaDaCompraPodeSerExcluidaEAlterada) {
    // A covering marked as part of the purchase of a pregnant sow is not counted as an operation
    // of hers, so she can still be removed.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'S' WHERE cdCobertura = %1").arg(r.CobM3));
    const TLinhaManejo m3 = matriz(r.M3);
    const TResultadoGuardaManejo e = guarda(1, 'E', m3);
    EXPECT_TRUE(e.permitido) << e.mensagem.toStdString();
    const TResultadoGuardaManejo a = guarda(1, 'A', m3);
    EXPECT_TRUE(a.permitido);
    EXPECT_TRUE(a.permiteAlterarEntrada);
    // The same covering entered by hand is an operation of hers.
    r.Executa(QStringLiteral("UPDATE emrCobertura SET flCompraGestante = 'N' WHERE cdCobertura = %1").arg(r.CobM3));
    // The line m3 was not read again after the update, yet the answer changes: the guard looks up
    // the coverings in the database instead of relying on the line.
    EXPECT_FALSE(guarda(1, 'E', m3).permitido);
}

TEST_F(GuardaManejo, MatrizComPartoAlteraSemMudarEntradaENaoEhExcluida) {
    const TLinhaManejo m2 = matriz(r.M2);
    const TResultadoGuardaManejo a = guarda(1, 'A', m2);
    EXPECT_TRUE(a.permitido);
    // Allowed and restricted at once: the form may open, but the entry data must stay as it is
    // because later events depend on it.
    EXPECT_FALSE(a.permiteAlterarEntrada);
    const TResultadoGuardaManejo e = guarda(1, 'E', m2);
    EXPECT_FALSE(e.permitido);
    EXPECT_EQ(e.mensagem, kExclusaoMatriz);
}

TEST_F(GuardaManejo, MatrizDeReposicaoInternaNomeiaOLoteEAData) {
    r.InsereLoteComDatas(77, QStringLiteral("L1"), QStringLiteral("6"));
    // A name made only of a blank counts as no name, and the message then leaves out both the lot
    // and the date.
    r.InsereLoteComDatas(78, QStringLiteral(" "), QStringLiteral("6"));
    const QDate entrada(2024, 8, 5);
    struct Caso {
        const char* nome;
        int lote;
        QString esperado;
    } casos[] = {
        {"LoteComNome", 77,
         QStringLiteral("A matriz \"R77\" veio de uma reposição interna do lote \"L1\" (dia %1) e não pode ser excluída.")
             .arg(FormataData(false, entrada))},
        {"LoteSemNome", 78, QStringLiteral("A matriz \"R78\" veio de uma reposição interna e não pode ser excluída.")}};
    for (const Caso& c : casos) {
        TMovimentoTeste mov;
        mov.lote = c.lote;
        mov.fase = 6;
        mov.tipo = QStringLiteral("M");
        mov.data = entrada;
        // The negative quantity takes one animal out of the lot, the movement from which the sow
        // is said to have come.
        mov.quantidade = -1;
        const int cdMov = r.InsereMovimento(mov);
        const int m = r.InsereMatriz(QStringLiteral("R%1").arg(c.lote), entrada);
        r.Executa(QStringLiteral("UPDATE emrMatriz SET cdMovAnimais = %1 WHERE cdMatriz = %2").arg(cdMov).arg(m));
        // Read only after the update, because a line taken earlier would not contain the
        // cdMovAnimais that marks her origin.
        const TLinhaManejo l = matriz(m);
        const TResultadoGuardaManejo e = guarda(1, 'E', l);
        EXPECT_FALSE(e.permitido) << c.nome;
        EXPECT_EQ(e.mensagem, c.esperado) << c.nome;
        const TResultadoGuardaManejo a = guarda(1, 'A', l);
        EXPECT_TRUE(a.permitido) << c.nome;
        // She has no event of her own here; the link to the lot movement alone is enough to lock
        // her entry data.
        EXPECT_FALSE(a.permiteAlterarEntrada) << c.nome;
    }
}

TEST_F(GuardaManejo, ReprodutorComCoberturasNaoEhExcluido) {
    r.InsereMonta(r.CobM1C1, 1, QDate(2024, 2, 20));
    const TLinhaManejo l = linha(QStringLiteral("SELECT * FROM emrReprodutor WHERE cdReprodutor = %1").arg(r.R1));
    const TResultadoGuardaManejo e = guarda(2, 'E', l);
    EXPECT_FALSE(e.permitido);
    // The word for a boar is taken from the farm's settings, so the expected text is built from
    // the same source and in lower case, as it stands in mid-sentence.
    const QString termo = ContextoGranja.TermoReprodutor().toLower();
    EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("O %1 \"%2\" já registrou").arg(termo, l.Texto(QStringLiteral("Id1")))))
        << e.mensagem.toStdString();
    const TResultadoGuardaManejo a = guarda(2, 'A', l);
    EXPECT_TRUE(a.permitido);
    EXPECT_FALSE(a.permiteAlterarEntrada);
}

// A covering followed by a farrowing is no longer the sow's latest event: it may be altered
// (with the history loaded for the form) but not excluded.
TEST_F(GuardaManejo, CoberturaSeguidaDePartoSoAltera) {
    const TLinhaManejo cob = cobertura(r.CobM2C1);
    // Item 21 is the covering. The refusal names the date of the event that blocks it, so the user
    // knows what has to be excluded first.
    const TResultadoGuardaManejo e = guarda(21, 'E', cob);
    EXPECT_FALSE(e.permitido);
    EXPECT_TRUE(e.mensagem.startsWith(QStringLiteral("Você não pode excluir esse registro de \"Cobertura\" porque já há operações")))
        << e.mensagem.toStdString();
    // The date is that of the farrowing, 30 July 2024, not of the covering, and is formatted with
    // the same function the guard's message has to agree with.
    EXPECT_TRUE(e.mensagem.endsWith(QStringLiteral("(dia %1).").arg(FormataData(false, QDate(2024, 7, 30)))))
        << e.mensagem.toStdString();
    const TResultadoGuardaManejo a = guarda(21, 'A', cob);
    EXPECT_TRUE(a.permitido);
    EXPECT_TRUE(a.historicoMatriz);
    EXPECT_FALSE(a.permiteAlterarEntrada);
    // Stops the test when the history was not opened, since the record count below needs an active
    // query.
    ASSERT_TRUE(historico.Active());
    EXPECT_GT(historico.RecordCount(), 1) << "the whole history of the sow is handed over";
}

// The history reaches tomorrow: an event dated tomorrow already follows the record; one
// dated later does not count yet.
TEST_F(GuardaManejo, UltimoEventoContaAteAmanha) {
    struct Caso {
        const char* nome;
        int diasDepois;
        bool ultimo;
    } casos[] = {{"SemOutroEvento", 0, true}, {"PartoAmanha", 1, false}, {"PartoDepoisDeAmanha", 2, true}};
    // The counter gives each case a sow of her own, T1 to T3, so a farrowing from one case cannot
    // appear in the history of the next.
    int n = 0;
    for (const Caso& c : casos) {
        int cob = 0;
        const int m = matrizComCobertura(QStringLiteral("T%1").arg(++n), cob);
        // Zero means that no farrowing is inserted. The dates are relative to today because the
        // limit moves with the current day: one day ahead blocks the exclusion, two days ahead
        // does not.
        if (c.diasDepois > 0) r.InserePartos(m, cob, 1, QDate::currentDate().addDays(c.diasDepois), 10);
        const TResultadoGuardaManejo e = guarda(21, 'E', cobertura(cob));
        EXPECT_EQ(e.permitido, c.ultimo) << c.nome << ": " << e.mensagem.toStdString();
        // The history is handed over even when the exclusion is refused.
        EXPECT_TRUE(e.historicoMatriz) << c.nome;
    }
}

// Rows the program wrote itself are refused in both modes, each with its own text.
TEST_F(GuardaManejo, LinhasGeradasPeloProgramaSaoRecusadas) {
    // An empty exclusao means that both modes share the text in alteracao. It is filled only where
    // the wording differs, as for consumption created by a purchase.
    struct Caso {
        const char* nome;
        int item;
        // Built by hand with just the fields the check reads, so the guard has to cope with lines
        // in which the other fields are absent.
        TLinhaManejo linha;
        QString alteracao, exclusao;
    } casos[] = {
        {"RepeticaoDeCioDaCobertura", 24,
         TLinhaManejo().Define("cdTipoOcorrencia", 3).Define("cdCoberturaRelacionada", 5).Define("flAnimal", "M"),
         "Essa repetição de cio foi gerada automaticamente na cobertura da matriz e não pode ser alterada/excluída.", {}},
        {"AbortoDoDescarte", 25, TLinhaManejo().Define("cdTipoOcorrencia", 4).Define("cdDescarte", 9).Define("flAnimal", "M"),
         "Essa operação de \"Aborto\" foi gerada automaticamente no descarte da matriz e não pode ser alterada/excluída.", {}},
        {"DescarteDaVenda", 7, TLinhaManejo().Define("cdTipoOcorrencia", 2).Define("cdVenda", 3).Define("flAnimal", "M"),
         "Esse descarte foi gerado automaticamente na venda do animal e não pode ser alterado/excluído.", {}},
        {"CoberturaDaCompraGestante", 21, TLinhaManejo().Define("flCompraGestante", "S"),
         "Essa cobertura foi gerada automaticamente pela compra da matriz gestante e não pode ser alterada/excluída.", {}},
        {"ConsumoDeRacaoDaCompra", 9, TLinhaManejo().Define("flGeradoAutomatico", "S"),
         "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara alterar o consumo, você precisa alterar a "
         "compra da ração.",
         "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara excluir o consumo, você precisa excluir a "
         "compra da ração."},
        {"ConsumoDeRacaoDeLoteDaCompra", 66, TLinhaManejo().Define("flGeradoAutomatico", "S"),
         "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara alterar o consumo, você precisa alterar a "
         "compra da ração.",
         "Esse consumo foi gerado automaticamente a partir da compra da ração. \r\rPara excluir o consumo, você precisa excluir a "
         "compra da ração."},
        {"VacinaDaCompra", 47, TLinhaManejo().Define("cdLancamentoVacinaOrigem", 12),
         "Esse consumo foi gerado automaticamente a partir da compra da vacina. \r\rPara alterar o consumo, você precisa alterar a "
         "compra da vacina.",
         "Esse consumo foi gerado automaticamente a partir da compra da vacina. \r\rPara excluir o consumo, você precisa excluir a "
         "compra da vacina."},
        {"MaterialDaCompra", 29, TLinhaManejo().Define("cdLancamentoMaterialOrigem", 4),
         "Esse consumo foi gerado automaticamente a partir da compra de Material. \r\rPara alterar o consumo, você precisa alterar "
         "a compra de Material.",
         "Esse consumo foi gerado automaticamente a partir da compra de Material. \r\rPara excluir o consumo, você precisa excluir "
         "a compra de Material."},
        {"DesmameAutomatico", 34, TLinhaManejo().Define("flGeradoAutomaticamente", "S").Define("Matriz", "101"),
         "Esse desmame não pode ser alterado/excluído porque foi gerado automaticamenete a partir de uma operação que tenha deixado "
         "a matriz \"101\" vazia (transferência de leitão ou morte de leitão na maternidade).\r\rVocê deve excluir essa operação "
         "para eliminar esse desmame automaticamente.",
         {}},
        {"MovimentacaoDoDesmame", 32, TLinhaManejo().Define("cdDesmame", 8),
         "Essa movimentação de leitão foi gerada automaticamente no desmame da matriz e não pode ser alterada/excluída.", {}},
        {"CompraDeOutraGranja", 55, TLinhaManejo().Define("cdGranja", 2).Define("nmEntidade", "GRANJA SUL"),
         "Essa compra de leitão foi gerada automaticamente pela venda a partir de outra granja do Mirel: \"GRANJA SUL\".\r\rPara "
         "excluir essa compra, você precisa entrar na outra granja e excluir a venda dos leitões.",
         {}},
        {"AcertoDeEstoqueExportado", 81, TLinhaManejo().Define("flAcertoMaternidadeVandorel", "S"),
         "Não é permitido alterar ou excluir acertos gerados pela VANDOREL.", {}},
    };
    for (const Caso& c : casos) {
        const TResultadoGuardaManejo a = guarda(c.item, 'A', c.linha);
        EXPECT_FALSE(a.permitido) << c.nome;
        EXPECT_EQ(a.mensagem, c.alteracao) << c.nome;
        const TResultadoGuardaManejo e = guarda(c.item, 'E', c.linha);
        EXPECT_FALSE(e.permitido) << c.nome;
        // Falls back to the alteration text when the case gives none for exclusion, so an empty
        // message from the guard would still fail.
        EXPECT_EQ(e.mensagem, c.exclusao.isEmpty() ? c.alteracao : c.exclusao) << c.nome;
    }
    // The same rows entered by hand pass these checks.
    EXPECT_TRUE(guarda(9, 'E', TLinhaManejo().Define("flGeradoAutomatico", "N")).permitido);
    // An origin of 0 counts as no origin, and so does the NULL farm in the next check. Only a real
    // code marks the row as generated.
    EXPECT_TRUE(guarda(47, 'E', TLinhaManejo().Define("cdLancamentoVacinaOrigem", 0)).permitido);
    EXPECT_TRUE(guarda(55, 'E', TLinhaManejo().Define("cdGranja", QVariant())).permitido);
}

TEST_F(GuardaManejo, DesmameDeLoteQueDeixouAPrimeiraFaseNaoEhExcluido) {
    // The farm's first lot phase is the pre-nursery (3).
    r.InsereLoteComDatas(60, QStringLiteral("L60"), QStringLiteral("3"));
    // Lot 61 is in phase 4, past the first one, while lot 60 is still in phase 3. They stand for
    // piglets already moved on and piglets still where weaning put them.
    r.InsereLoteComDatas(61, QStringLiteral("L61"), QStringLiteral("4"));
    const QString sql = QStringLiteral("SELECT D.*, M.Id1 AS Matriz FROM emrDesmame D JOIN emrMatriz M ON M.cdMatriz = D.cdMatriz "
                                       "WHERE D.cdDesmame = %1")
                            .arg(r.DesmM2Ama);
    TLinhaManejo desmame = linha(sql);
    // Only the line in memory is changed; the weaning in the database keeps its lot. The guard
    // therefore takes the lot code from the line and looks up that lot's phase.
    desmame.Define("cdLote", 61);
    const TResultadoGuardaManejo e = guarda(34, 'E', desmame);
    EXPECT_FALSE(e.permitido);
    // The comparison is exact, including the two blanks in the middle of the sentence.
    EXPECT_EQ(e.mensagem, QStringLiteral("Esse desmame não poderá ser excluído porque os leitões desmamados nesse lote já  foram "
                                         "utilizados em outra operação."));
    EXPECT_TRUE(guarda(34, 'A', desmame).permitido) << "the lot is checked on exclusion only";
    desmame.Define("cdLote", 60);
    const TResultadoGuardaManejo ok = guarda(34, 'E', desmame);
    EXPECT_TRUE(ok.permitido) << ok.mensagem.toStdString();
    // Once the lot no longer blocks it, a weaning goes through the same history check as the sow's
    // other events.
    EXPECT_TRUE(ok.historicoMatriz);
}

// Deleting a sale would bring the animal back: refused while another active animal bears
// its identification; alterations are not checked.
TEST_F(GuardaManejo, VendaDeIdentificacaoReutilizada) {
    r.Executa(QStringLiteral("UPDATE emrMatriz SET flSituacao = 'V' WHERE cdMatriz = %1").arg(r.M1));
    // The sow's identification is not in emrVenda, so the query joins it in under the name ID for
    // the guard to use.
    const QString sql =
        QStringLiteral("SELECT V.*, M.Id1 AS ID FROM emrVenda V JOIN emrMatriz M ON M.cdMatriz = V.cdMatriz WHERE V.cdVenda = %1")
            .arg(r.VendaM1);
    const TLinhaManejo venda = linha(sql);
    EXPECT_TRUE(guarda(5, 'E', venda).permitido) << "no other sow is 101 yet";
    // The blanks around the number must not hide the match: " 101 " is the same identification as
    // 101.
    r.InsereMatriz(QStringLiteral(" 101 "), QDate(2025, 2, 1));
    const TResultadoGuardaManejo e = guarda(5, 'E', venda);
    EXPECT_FALSE(e.permitido);
    EXPECT_EQ(e.mensagem, QStringLiteral("Já existe uma matriz registrada com a identificação \"101\" nessa granja.\r\rPara excluir "
                                         "esta venda você deve alterar a identificação da matriz cadastrada!"));
    // Altering a sale does not bring the animal back, so the duplicate identification is no
    // obstacle.
    EXPECT_TRUE(guarda(5, 'A', venda).permitido);
    // A dead animal's identification carries "@n": only what comes before counts.
    EXPECT_FALSE(VerificaIdentificacaoReutilizada(r.Conexao(), QStringLiteral("101@3"), QStringLiteral("M")).isEmpty());
    // An empty text means no conflict. The same identification is free among boars, so sows and
    // boars are looked up separately.
    EXPECT_TRUE(VerificaIdentificacaoReutilizada(r.Conexao(), QStringLiteral("101@3"), QStringLiteral("R")).isEmpty());
}

TEST_F(GuardaManejo, PreDescarteESaltoDeCioNaoTemGuarda) {
    // The line carries marks that lead to refusals under other items, such as a generated row or a
    // linked discard. It shows that items 3 and 26 are passed before any of those marks is
    // examined.
    const TLinhaManejo l = TLinhaManejo().Define("cdTipoOcorrencia", 9).Define("flGeradoAutomatico", "S").Define("cdDescarte", 4);
    for (int item : {3, 26})
        for (QChar modo : {QLatin1Char('A'), QLatin1Char('E')}) {
            const TResultadoGuardaManejo g = guarda(item, modo, l);
            EXPECT_TRUE(g.permitido) << item;
            EXPECT_TRUE(g.permiteAlterarEntrada) << item;
            // No history is loaded for these items, so a form must not expect historico to hold
            // their sow.
            EXPECT_FALSE(g.historicoMatriz) << item;
        }
}

TEST_F(GuardaManejo, InclusaoDeLeitoesDesclassificadosEHospitalPedeSaldo) {
    // Needed for the phase 9 checks, which concern the hospital lot.
    ContextoGranja.flHospital = QStringLiteral("U");
    // Phase 7 holds the declassified piglets. An empty text would allow the include; here no such
    // piglets exist, so the text names the operation that was refused.
    EXPECT_EQ(VerificaInclusaoManejo(r.Conexao(), 74, 7),
              QStringLiteral("Não há leitões desclassificados para que você possa registrar a operação de \"Morte de Leitão\"."));
    const QString hospital = VerificaInclusaoManejo(r.Conexao(), 74, 9);
    // Only the beginning is compared, with the name of the lot taken from the farm's settings.
    EXPECT_TRUE(hospital.startsWith(QStringLiteral("Não há leitões no lote \"%1\"").arg(ContextoGranja.TermoHospital())))
        << hospital.toStdString();
    EXPECT_TRUE(VerificaInclusaoManejo(r.Conexao(), 76, 7).isEmpty()) << "feed is not checked";
    // Item 74 also exists in phase 6, so the item number alone does not decide: the phase is what
    // brings the balance check into play.
    EXPECT_TRUE(VerificaInclusaoManejo(r.Conexao(), 74, 6).isEmpty()) << "the finishing death of the same id is not checked";
    // Piglets in each lot: the include passes.
    for (const auto& [fase, lote] : {std::pair{7, -2001}, std::pair{9, -1}}) {
        // The lots have fixed negative codes, -2001 for declassified piglets and -1 for the
        // hospital. They must exist before the movement that refers to them is inserted.
        r.InsereLote(lote, QString::number(fase));
        TMovimentoTeste m;
        m.lote = lote;
        m.fase = fase;
        m.tipo = QStringLiteral("F");
        m.data = QDate(2024, 9, 1);
        // A positive quantity enters the lot, giving a balance of 4. That is enough for each of
        // the three operations tried, since none of these checks records anything or uses the
        // balance up.
        m.quantidade = 4;
        r.InsereMovimento(m);
        for (int item : {71, 74, 78}) EXPECT_TRUE(VerificaInclusaoManejo(r.Conexao(), item, fase).isEmpty()) << fase << " " << item;
    }
}

}  // namespace
