// The sale form's save and delete, read back from the database: the load, the "@n"
// identification, the automatic cull and its loss, the shares of weight and value, the
// undoing of a removed sale, the delete of a whole load and the change log.
#include "VendaMatrizTeste.h"

namespace {

// Most tests sell through vende, which fills in and confirms a whole load, and then read emrVenda,
// emrMatriz, emrOcorrencia and emrCargaAnimal back to see what the confirm wrote. From the sale
// found by vendaDe they follow its codes to the load, to the automatic cull and from there to the
// loss. To undo a sale the form is opened again with NaVenda and a sale code, 'A' to change the
// load and 'E' to delete it, and the animal's row is compared with its state before the sale.
class GravacaoVenda : public TVendaMatrizTeste {
protected:
    // Reads one column as text. Tests take an empty string as a column without a value, for
    // example a sale without an occurrence.
    QString venda(const char* coluna, int cdVenda) {
        return texto(QStringLiteral("SELECT %1 FROM emrVenda WHERE cdVenda = %2").arg(QLatin1String(coluna)).arg(cdVenda));
    }
    // The newest sale of the sow, or 0 when she has none; callers that go on to follow its codes
    // rely on there being one.
    int vendaDe(int cdMatriz) { return inteiro(QStringLiteral("SELECT MAX(cdVenda) FROM emrVenda WHERE cdMatriz = %1").arg(cdMatriz)); }
    // Sells the animals (identification, cause, individual weight or 0) in one load.
    bool vende(const QList<std::tuple<QString, QString, double>>& animais, double pesoTotal, double valor, const QDate& data = kVenda) {
        // Stays false if an ASSERT ends the lambda early, so a sale that was not completed is
        // reported as not saved.
        bool gravou = false;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function returning bool. Inside the lambda it can.
        EXPECT_TRUE(NaVenda('I', 0, [&](TForm& f) {
            ASSERT_TRUE(dataSai(f.daVenda, data));
            // The first animal decides for the whole load, so the list must not be empty nor mix
            // weighed and unweighed animals. With individual weights pesoTotal is ignored.
            const bool individual = std::get<2>(animais.first()) > 0;
            if (individual) {
                f.cbPeso->SetChecked(true);
                f.cbPesoClick();
            } else {
                f.PesoTotal->SetValor(pesoTotal);
            }
            f.moValor->SetValor(valor);
            for (const auto& [id, causa, peso] : animais) ASSERT_TRUE(acrescenta(f, false, id, causa, peso)) << id.toStdString();
            gravou = confirma(f);
        }));
        return gravou;
    }
};

TEST_F(GravacaoVenda, SufixoSituacaoEDescarteAutomatico) {
    const int m = matrizVazia(QStringLiteral("L-123"));
    // a sold namesake on another farm counts
    r.InsereMatriz(QStringLiteral("L-123@1"), QDate(2023, 1, 1), 2);
    ASSERT_TRUE(vende({{QStringLiteral("L-123"), QStringLiteral("3"), 0}}, 150, 500)) << mensagens.join(QLatin1Char('|')).toStdString();
    // The number follows the highest one in use even on another farm: L-123@1 exists there, so
    // this sow becomes L-123@2.
    EXPECT_EQ(matriz("ID1", m), QStringLiteral("L-123@2"));
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("V"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toDate(), kVenda);
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toDouble(), 150);
    const int v = vendaDe(m);
    ASSERT_GT(v, 0);
    const int carga = venda("cdCargaAnimal", v).toInt();
    // The value typed in the form is stored on the load; the sales hold their shares.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT vlTotal FROM emrCargaAnimal WHERE cdCargaAnimal = %1").arg(carga)).toDouble(), 500);
    EXPECT_EQ(venda("flTipo", v), QStringLiteral("N"));
    // She was not culled before, so the save creates the cull itself, type 2, marked as automatic,
    // with the cause and the date of the sale.
    const int o = venda("cdOcorrencia", v).toInt();
    ASSERT_GT(o, 0);
    EXPECT_EQ(ocorrencia("cdTipoOcorrencia", o), QStringLiteral("2"));
    EXPECT_EQ(ocorrencia("flGeradoAutomatico", o), QStringLiteral("S"));
    EXPECT_EQ(ocorrencia("cdCausa", o), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtOcorrencia FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(o)).toDate(), kVenda);
}

TEST_F(GravacaoVenda, GestantePorAbortoEDescartadaAntes) {
    // G1 is gestating and sold for cause 2, an abortion; D1 gives no cause because her earlier
    // cull supplies it.
    ASSERT_TRUE(vende({{QStringLiteral("G1"), QStringLiteral("2"), 0}, {QStringLiteral("D1"), QString(), 0}}, 400, 0))
        << mensagens.join(QLatin1Char('|')).toStdString();
    const int vg = vendaDe(gestanteG);
    const int o = venda("cdOcorrencia", vg).toInt();
    ASSERT_GT(o, 0);
    // Two linked occurrences are created: the sale points to the cull, and the cull points to the
    // loss, type 4, which carries the covering it ended.
    const int aborto = ocorrencia("cdPerdaReprodRelacionada", o).toInt();
    ASSERT_GT(aborto, 0);
    EXPECT_EQ(ocorrencia("cdTipoOcorrencia", aborto), QStringLiteral("4"));
    EXPECT_EQ(ocorrencia("cdCobertura", aborto).toInt(), coberturaG);
    // culled before: no occurrence, her exit date stays
    const int vd = vendaDe(descartada);
    EXPECT_TRUE(venda("cdOcorrencia", vd).isEmpty());
    // Cause 3 comes from her cull, as no cause was passed for her.
    EXPECT_EQ(venda("cdCausa", vd), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(descartada)).toDate(), QDate(2025, 2, 1));
    // The one occurrence is the cull she already had; a second would count her out twice.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdMatriz = %1").arg(descartada)), 1);
}

TEST_F(GravacaoVenda, PesoEValorRepartidos) {
    struct Caso {
        const char* nome;
        QList<std::tuple<QString, QString, double>> animais;
        double pesoTotal;
        QList<double> pesos, valores;
    };
    // With one total, weight and value are split evenly: 300 / 3 = 100 and 900 / 3 = 300. With
    // individual weights the value follows the weight: 900 * 100 / 300 = 300 and 900 * 200 / 300 =
    // 600.
    const QList<Caso> casos{
        {"peso_total", {{"T1", "3", 0}, {"T2", "3", 0}, {"T3", "3", 0}}, 300, {100, 100, 100}, {300, 300, 300}},
        {"peso_individual", {{"I1", "3", 100}, {"I2", "3", 200}}, 0, {100, 200}, {300, 600}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QList<int> animais;
        // Each case uses its own identifications, since those sold in the case before now carry a
        // suffix.
        for (const auto& a : c.animais) animais << matrizVazia(std::get<0>(a));
        ASSERT_TRUE(vende(c.animais, c.pesoTotal, 900)) << mensagens.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < animais.size(); ++i) {
            const int v = vendaDe(animais.at(i));
            EXPECT_DOUBLE_EQ(venda("PesoSaida", v).toDouble(), c.pesos.at(i)) << i;
            EXPECT_DOUBLE_EQ(venda("Valor", v).toDouble(), c.valores.at(i)) << i;
        }
    }
}

TEST_F(GravacaoVenda, RemoverDaCargaDesfazAVenda) {
    // Gestating and sold for an abortion, so that undoing the sale has to restore her reproductive
    // state as well as remove the sale.
    const int m = gestante(QStringLiteral("L-123"), QDate(2024, 6, 1), kCobertura);
    const int outra = matrizVazia(QStringLiteral("K1"));
    ASSERT_TRUE(vende({{QStringLiteral("L-123"), QStringLiteral("2"), 0}, {QStringLiteral("K1"), QStringLiteral("3"), 0}}, 300, 600));
    int v = vendaDe(m);
    const int vOutra = vendaDe(outra);
    const int o = venda("cdOcorrencia", v).toInt();
    const int aborto = ocorrencia("cdPerdaReprodRelacionada", o).toInt();
    ASSERT_GT(aborto, 0);
    // The loss left her empty; the check after the removal expects G again.
    EXPECT_EQ(matriz("flEstadoReprodutivo", m), QStringLiteral("V"));
    // the sale's own finance entry, and a usable death's carcass entry whose origin code is the same
    r.Executa(QStringLiteral("UPDATE emrVenda SET cdVenda = 5000 WHERE cdVenda = %1").arg(v));
    v = 5000;
    const int morta = r.InsereMatriz(QStringLiteral("MT1"), QDate(2024, 6, 1));
    // The death gets code 5000, the same as the sale, so the origin code alone cannot tell which
    // of the two a finance entry belongs to.
    r.Executa(QStringLiteral("INSERT INTO emrOcorrencia (cdOcorrencia, cdEmpresa, cdTipoOcorrencia, cdMatriz, dtOcorrencia, flAnimal) "
                             "VALUES (%1, 1, 1, %2, '2025-04-01', 'M')")
                  .arg(v)
                  .arg(morta));
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, cdOrigemMovimento, Obs) "
                             "VALUES (9001, 4, 1, 300, %1, 'Venda da matriz')")
                  .arg(v));
    // Same account and same origin code as the entry above; the description is what sets the
    // carcass of the dead sow apart.
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, cdOrigemMovimento, Obs) "
                             "VALUES (9002, 4, 1, 80, %1, 'Venda de matriz por morte aproveitável')")
                  .arg(v));
    // Opening one sale for change brings in the whole load, positioned on that sale.
    ASSERT_TRUE(NaVenda('A', v, [&](TForm& f) {
        ASSERT_EQ(f.Animais.Quantidade(), 2);
        ASSERT_GE(f.LinhaAtual(), 0);
        EXPECT_TRUE(f.Animais.Linhas.at(f.LinhaAtual()).id.startsWith(QStringLiteral("L-123@")));
        f.btExcluirClick();
        // The removed row is only set aside in Excluidos; the database is changed by the confirm
        // that follows.
        EXPECT_EQ(f.Animais.Excluidos.size(), 1);
        EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdVenda = %1").arg(v)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira = 9001")), 0);
    // Deleting by origin code alone would have taken this entry too.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira = 9002")), 1);
    // The cull and the abortion both go, as they existed only because of the sale.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia IN (%1, %2)").arg(o).arg(aborto)), 0);
    EXPECT_EQ(matriz("ID1", m), QStringLiteral("L-123"));
    EXPECT_EQ(matriz("flSituacao", m), QStringLiteral("A"));
    EXPECT_EQ(matriz("flEstadoReprodutivo", m), QStringLiteral("G"));
    EXPECT_TRUE(matriz("dtSaida", m).isEmpty());
    // Her share of 300 / 2 is still there: undoing the sale clears the exit date but not the exit
    // weight.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("SELECT PesoSaida FROM emrMatriz WHERE cdMatriz = %1").arg(m)).toDouble(), 150);
    // the other sale stays
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdVenda = %1").arg(vOutra)), 1);
}

TEST_F(GravacaoVenda, DescartadaAntesVoltaDescartadaComADataDoDescarte) {
    ASSERT_TRUE(vende({{QStringLiteral("D1"), QString(), 0}}, 100, 0));
    const int v = vendaDe(descartada);
    // Even a sow culled earlier takes the suffix when sold.
    EXPECT_TRUE(matriz("ID1", descartada).startsWith(QStringLiteral("D1@")));
    mensagens.clear();
    ASSERT_TRUE(NaVenda('E', v, [&](TForm& f) { EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString(); }));
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join(QLatin1Char('|')).toStdString();  // one animal: no question
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdVenda = %1").arg(v)), 0);
    EXPECT_EQ(matriz("ID1", descartada), QStringLiteral("D1"));
    // She returns to D and not to A, because the cull came before the sale and is not undone with
    // it.
    EXPECT_EQ(matriz("flSituacao", descartada), QStringLiteral("D"));
    EXPECT_EQ(valor(QStringLiteral("SELECT dtSaida FROM emrMatriz WHERE cdMatriz = %1").arg(descartada)).toDate(), QDate(2025, 2, 1));
    // Her sale was the only one in the load, so the load goes with it.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), 0);
}

TEST_F(GravacaoVenda, ExcluirCargaDeVariosPerguntaUmaVez) {
    for (const char* id : {"E1", "E2", "E3"}) matrizVazia(QLatin1String(id));
    ASSERT_TRUE(vende({{"E1", "3", 0}, {"E2", "3", 0}, {"E3", "3", 0}}, 300, 0));
    // Any sale of the load would do: deleting is done for the whole load.
    const int v = inteiro(QStringLiteral("SELECT MIN(cdVenda) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL"));
    respondeNao();
    mensagens.clear();
    ASSERT_TRUE(NaVenda('E', v, [&](TForm& f) { EXPECT_FALSE(confirma(f)); }));
    // Three animals, one question; "Não" leaves the sales and the load as they were.
    EXPECT_EQ(mensagens.size(), 1) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(mensagens.value(0).startsWith(QStringLiteral("Todas os lançamentos de venda desta carga serão excluídos.")));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), 1);
    // From here on the answer is "Sim", so the same delete goes through.
    DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
        mensagens << t;
        return 6;
    });
    ASSERT_TRUE(NaVenda('E', v, [&](TForm& f) { EXPECT_TRUE(confirma(f)); }));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), 0);
    // In LIKE the underscore stands for one character, so this finds E1@, E2@ or E3@: no sow may
    // keep the suffix of a sale that is gone.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE ID1 LIKE 'E_@%'")), 0);
}

TEST_F(GravacaoVenda, CarenciaNaTerceiraNaoDeixaNadaEDepoisGrava) {
    for (const char* id : {"C1", "C2"}) matrizVazia(QLatin1String(id));
    const int terceira = matrizVazia(QStringLiteral("C3"));
    // Each starts as the opposite of what is expected, so the checks at the end fail if the lambda
    // stops before setting them.
    bool primeira = true, segunda = false;
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        f.PesoTotal->SetValor(300);
        for (const char* id : {"C1", "C2", "C3"}) ASSERT_TRUE(acrescenta(f, false, QLatin1String(id), QStringLiteral("3")));
        // vaccinated after she was added: only the save asks
        vacina(terceira, kVenda.addDays(-3), 10);
        respondeNao();
        // C1 and C2 pass and C3 stops the save, so everything prepared for the first two must be
        // undone too.
        primeira = confirma(f);
        EXPECT_EQ(f.seAnimal->text().trimmed(), QStringLiteral("C3"));
        // It is 1 here for the third row as well, so the value tells that a row is being edited
        // and not which one.
        EXPECT_EQ(f.EdicaoLinha, 1);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), 0);
        // Neither the culls nor the suffixes of the first two may remain, or a second confirm
        // would start from half-sold animals.
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdTipoOcorrencia = 2 AND flGeradoAutomatico = 'S'")), 0);
        EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrMatriz WHERE ID1 LIKE 'C_@%'")), 0);
        // the user goes on: "Sim" to the question, and the row confirmed
        DefineRespostaMensagens([this](TvdMsgType, const QString& t) {
            mensagens << t;
            return 6;
        });
        // Concludes the open row, without which the confirm would be refused.
        ASSERT_TRUE(adiciona(f));
        segunda = confirma(f);
    }));
    EXPECT_FALSE(primeira);
    EXPECT_TRUE(segunda) << mensagens.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), 3);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrCargaAnimal")), 1);
}

TEST_F(GravacaoVenda, AlteracaoRegistraUmLogPorVendaComSuaOperacao) {
    const QString usuario = vdAplicacao.GetcdUsuario();
    // The user is changed for the save and for its log; the previous one is kept in usuario.
    vdAplicacao.SetUsuario(QStringLiteral("0"));
    // Puts the user back when the test ends, including when an ASSERT returns from the middle of
    // it.
    struct TVolta {
        QString u;
        ~TVolta() { vdAplicacao.SetUsuario(u); }
    } volta{usuario};
    matrizVazia(QStringLiteral("A1"));
    const int a2 = matrizVazia(QStringLiteral("A2"));
    matrizVazia(QStringLiteral("A3"));
    ASSERT_TRUE(vende({{"A1", "3", 0}, {"A2", "3", 0}}, 200, 0));
    // Codes grow in the order of the grid, so the lowest is A1's sale and the highest A2's.
    const int v1 = inteiro(QStringLiteral("SELECT MIN(cdVenda) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL")), v2 = inteiro(QStringLiteral("SELECT MAX(cdVenda) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL"));
    ASSERT_TRUE(NaVenda('A', v2, [&](TForm& f) {
        // positioned on the chosen one, both animals shown
        ASSERT_EQ(f.Animais.Quantidade(), 2);
        EXPECT_EQ(f.LinhaAtual(), 1);
        EXPECT_EQ(colunaGrade(f, TForm::cBrinco).join(QLatin1Char(',')), QStringLiteral("A1@1,A2@1"));
        // The form stands on A2, so she is the one removed; A3 is then added in the same edit,
        // giving one kept, one removed and one new sale.
        f.btExcluirClick();
        ASSERT_TRUE(acrescenta(f, false, QStringLiteral("A3"), QStringLiteral("3")));
        EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    const int v3 = inteiro(QStringLiteral("SELECT MAX(cdVenda) FROM emrVenda WHERE cdCargaAnimal IS NOT NULL"));
    ASSERT_GT(v3, v2);
    // Puts the operations logged for one sale together in the order they happened: "IE" means
    // included, then excluded.
    const auto operacoes = [&](int v) {
        TvdQuery q(&r.Conexao());
        q.SQL() << QStringLiteral("SELECT flOperacao FROM evdLog WHERE UPPER(nmTabela) = 'EMRVENDA' AND ValorPK = '%1' ORDER BY cdLog").arg(v);
        q.Open();
        QString ops;
        for (q.First(); !q.Eof(); q.Next()) ops += q.Fields(0).AsString().trimmed();
        return ops;
    };
    // The kept sale is logged once as changed and not as excluded and included again.
    EXPECT_EQ(operacoes(v1), QStringLiteral("IA"));
    EXPECT_EQ(operacoes(v2), QStringLiteral("IE"));
    EXPECT_EQ(operacoes(v3), QStringLiteral("I"));
    EXPECT_EQ(matriz("ID1", a2), QStringLiteral("A2"));
}

TEST_F(GravacaoVenda, ReprodutorVendidoEDevolvido) {
    ASSERT_TRUE(NaVenda('I', 0, [&](TForm& f) {
        ASSERT_TRUE(dataSai(f.daVenda, kVenda));
        f.PesoTotal->SetValor(250);
        // The true makes this a boar, which goes through the same grid and save as the sows.
        ASSERT_TRUE(acrescenta(f, true, QStringLiteral("R1"), QStringLiteral("3")));
        EXPECT_EQ(colunaGrade(f, TForm::cSexo), QStringList{QStringLiteral("M")});
        EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString();
    }));
    const int v = inteiro(QStringLiteral("SELECT MAX(cdVenda) FROM emrVenda WHERE cdReprodutor = %1").arg(reprodutorR));
    ASSERT_GT(v, 0);
    EXPECT_EQ(venda("flAnimal", v), QStringLiteral("R"));
    // The sale refers to the boar alone, so the sow's column must be empty.
    EXPECT_TRUE(venda("cdMatriz", v).isEmpty());
    EXPECT_EQ(reprodutor("ID1", reprodutorR), QStringLiteral("R1@1"));
    EXPECT_EQ(reprodutor("flSituacao", reprodutorR), QStringLiteral("V"));
    const int o = venda("cdOcorrencia", v).toInt();
    EXPECT_EQ(ocorrencia("flAnimal", o), QStringLiteral("R"));
    // Entered under account 5 and without a description, where the sow's entry had account 4 and
    // one; it must be found and removed all the same.
    r.Executa(QStringLiteral("INSERT INTO evdMovFinanceira (cdMovFinanceira, cdConta, cdEmpresa, vlMovimento, cdOrigemMovimento) "
                             "VALUES (9101, 5, 1, 300, %1)")
                  .arg(v));
    ASSERT_TRUE(NaVenda('E', v, [&](TForm& f) { EXPECT_TRUE(confirma(f)) << mensagens.join(QLatin1Char('|')).toStdString(); }));
    // The undo works on the boar's own table: the suffix goes, he is active again, and the
    // automatic cull is deleted with the sale.
    EXPECT_EQ(reprodutor("ID1", reprodutorR), QStringLiteral("R1"));
    EXPECT_EQ(reprodutor("flSituacao", reprodutorR), QStringLiteral("A"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM emrOcorrencia WHERE cdOcorrencia = %1").arg(o)), 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM evdMovFinanceira WHERE cdMovFinanceira = 9101")), 0);
}

}  // namespace
