#!/usr/bin/env python3
"""Writes the templates of the herd management hub's event listings into share/reports (run
from the repository's root; the files are kept in git). Each listing has the title, the
filters' subtitle and the period in its header, one row per event and, where the rows carry
a quantity, its total beside the row count."""
import modelos_comum as comum
from modelos_comum import calculo, linha
D = {"formato": "dd/MM/yyyy", "aoObterTexto": "eventoFormataDataCalendario"}
N = {"alinhamento": "direita", "formato": "0"}
N2 = {"alinhamento": "direita", "formato": "#,##0.00"}
N3 = {"alinhamento": "direita", "formato": "#,##0.000"}


rotulo, campo = comum.com_altura(4.5)


def lista(nome_arquivo, nome, colunas, somas=(), paisagem=False, grupo=None, nomes_somas=None, calculados=()):
    """colunas: (column, caption, width[, options]); an options' "titulo" callback names the
    caption's own callback (the farm's identification word). somas: the columns totalled, named
    by nomes_somas when a callback reads them; calculados: (label, column under which, callback)
    labels of the summary the program fills."""
    largura = 277 if paisagem else 190
    cab = [
        rotulo("Titulo", nome, 30, 3.8, largura - 60, 7, alinhamento="centro", aoImprimir="eventoGetTituloRelatorio",
               fonte={"tamanho": 13, "negrito": True}),
        rotulo("SubTitulo", "", 30, 11, largura - 60, 5, alinhamento="centro", aoImprimir="eventoGetSubTituloRelatorio",
               fonte={"tamanho": 9, "negrito": True}),
        rotulo("Periodo", "", 30, 16, largura - 60, 4.5, alinhamento="centro", aoImprimir="eventoGetPeriodoRelatorio",
               fonte={"tamanho": 8}),
        linha("lnCabecalho", 0, 21.5, largura)]
    det = []
    x = 0.0
    posicoes = {}
    for col in colunas:
        nome_col, titulo, larg = col[0], col[1], col[2]
        opc = col[3] if len(col) > 3 else {}
        alinh = opc.get("alinhamento", "esquerda")
        extra_cab = {}
        if "titulo" in opc:
            extra_cab["aoImprimir"] = opc["titulo"]
        cab.append(rotulo("lb" + nome_col, titulo, x, 23, larg - 1, alinhamento=alinh, fonte={"negrito": True}, **extra_cab))
        extra = {"alinhamento": alinh}
        for k in ("formato", "aoObterTexto", "aoImprimir"):
            if k in opc:
                extra[k] = opc[k]
        det.append(campo(opc.get("componente", nome_col), nome_col, x, 0, larg - 1, **extra))
        posicoes[nome_col] = (x, larg)
        x += larg
    cab.append(linha("lnColunas", 0, 28.5, largura))
    sumario = [linha("lnSumario", 0, 1, largura),
               rotulo("lbTotalGeral", "Total de registros:", 0, 2.5, 36, fonte={"negrito": True}),
               calculo("TotalGeral", None, 36, 2.5, 16, 4.5, "contagem", alinhamento="direita", fonte={"negrito": True})]
    for s in somas:
        px, pl = posicoes[s]
        nome_soma = (nomes_somas or {}).get(s, "Soma" + s)
        sumario.append({"tipo": "calculo", "nome": nome_soma, "funcao": "soma", "campo": s, "esquerda": px, "topo": 2.5,
                        "largura": pl - 1, "altura": 4.5, "alinhamento": "direita", "formato": "0", "fonte": {"negrito": True}})
    for rot, col, evento in calculados:
        px, pl = posicoes[col]
        sumario.append(rotulo(rot, "", px, 2.5, pl - 1, alinhamento="direita", aoImprimir=evento, fonte={"negrito": True}))
    modelo = comum.documento(nome, "paisagem" if paisagem else "retrato", {
        "cabecalho": {"nome": "BandaCabecalho", "altura": 30, "componentes": cab},
        "detalhe": {"nome": "BandaDetalhe", "altura": 4.5, "componentes": det},
        "sumario": {"nome": "BandaSumario", "altura": 9, "componentes": sumario},
        "rodape": {"nome": "BandaRodape", "altura": 8, "componentes": []},
    })
    if grupo:
        modelo["grupos"] = [comum.grupo_rotulado(*grupo, (20, 60), repete=False)]
    comum.grava(nome_arquivo, modelo, recuo=1)


ID = {"titulo": "eventoGetNomeIdentificacaoPrincipal"}
TID = {"titulo": "eventoGetTextIdentificacao"}
REP = {"titulo": "eventoGetNomeReprodutor"}

# ---- breeding animals
lista("mrEntradaMatriz.rtm", "Entrada de Fêmeas",
      [("IDMatriz", "Matriz", 26, ID), ("dtEntrada", "Entrada", 22, D), ("CicloMatriz", "Ciclo", 14), ("nmRaca", "Raça", 34),
       ("nmEntidade", "Fornecedor", 44), ("PesoEntrada", "Peso", 18, N2), ("Idade", "Idade", 14, N), ("MotivoEntrada", "Motivo", 18)])
lista("mrEntradaReprodutor.rtm", "Entrada de Reprodutores",
      [("IDReprodutor", "Reprodutor", 28, REP), ("dtEntrada", "Entrada", 22, D), ("nmRaca", "Raça", 36), ("nmEntidade", "Fornecedor", 52),
       ("Semen", "Sêmen", 16), ("PesoEntradaF", "Peso", 18, {"alinhamento": "direita"}), ("nuNota", "Nota", 18)])
# the hub's listing and the performance figures' deaths and culls print the same occurrences
ocorrencias = [("cdAnimal", "Animal", 26, ID), ("nuCiclo", "Ciclo", 12, N), ("nmRaca", "Raça", 30), ("dtOcorrencia", "Data", 20, D),
               ("nmTipoOcorrencia", "Ocorrência", 30), ("Obs", "Observação", 62), ("nmEntidade", "Fornecedor", 44),
               ("nmFuncionario", "Funcionário", 30), ("flVenda", "", 20)]
lista("mrOcorrencias.rtm", "Ocorrências", ocorrencias, paisagem=True)
lista("mrCiosMarra.rtm", "Cios de Marrãs",
      [("cdAnimal", "Animal", 30, ID), ("nmRaca", "Raça", 40), ("dtOcorrencia", "Data", 24, D), ("Dias", "Idade", 16, N),
       ("Obs", "Observação", 80)])
lista("mrCoberturas.rtm", "Coberturas",
      [("IDMatriz", "Matriz", 24, ID), ("Ciclo", "Ciclo", 12, N), ("DataMonta", "Data", 22, D), ("Hora", "Hora", 12),
       ("nuMonta", "Serviço", 14, N), ("IDReprodutor", "Reprodutor", 26, REP), ("IA", "IA", 10), ("nmFuncionario", "Funcionário", 34),
       ("nmRaca", "Raça", 26), ("Quant", "Cob.", 10, N)], somas=("Quant",))
# the hub's listing and the performance figure's drill-down print the same farrowings; the sow
# opens her card where the window binds the link
partos = [("Identificador", "Matriz", 26, dict(ID, componente="LinkMatriz")), ("Ciclo", "Ciclo", 12, N), ("DataInicio", "Data", 20, D),
          ("HoraInicio", "Hora", 12), ("nmTipoParto", "Tipo", 28), ("nmRaca", "Raça", 34), ("nuVivo", "Vivos", 14, N),
          ("nuNatimorto", "Natim.", 14, N), ("nuMumificado", "Mumif.", 14, N), ("PesoLeitegada", "Peso leitg.", 22, N2),
          ("diasGestacao", "Gestação", 16, N), ("nmFuncionario", "Funcionário", 42)]
lista("mrPartos.rtm", "Partos", partos, somas=("nuVivo", "nuNatimorto", "nuMumificado"), paisagem=True)
lista("mrPartosCiclo.rtm", "Partos", partos, somas=("nuVivo", "nuNatimorto", "nuMumificado"), paisagem=True, grupo=("Ciclo", "Ciclo:"))
lista("mrDesmames.rtm", "Desmames",
      [("Identificador", "Matriz", 24, ID), ("Ciclo", "Ciclo", 12, N), ("dtDesmame", "Data", 22, D), ("Tipo", "Tipo", 24),
       ("IdadeDesmame", "Idade", 16, dict(N, aoImprimir="eventoArmazenaIdadeLeitao")), ("nuDesmamado", "Desmam.", 20, N),
       ("PesoLeitegada", "Peso leitg.", 24, N2), ("nmLote", "Lote", 26), ("nmFuncionario", "Funcionário", 22)],
      somas=("nuDesmamado",), nomes_somas={"nuDesmamado": "ppDBtotDesmamados"},
      calculados=(("ppLIdadeMediaLeitao", "IdadeDesmame", "evendoCalculaIdadeMedia"),))
lista("mrMaesDeLeite.rtm", "Mães de Leite",
      [("Matriz", "Mãe de leite", 30, ID), ("Ciclo", "Ciclo", 14, N), ("dtInicioParto", "Início", 24, D), ("nuRecebido", "Recebidos", 20, N),
       ("dtDesmame", "Desmame", 24, D), ("nmSala", "Sala", 40)], somas=("nuRecebido",))
lista("mrMovMaternidade.rtm", "Movimentação de Leitões",
      [("dtMovimentacao", "Data", 22, D), ("MatrizDoadora", "Matriz doadora", 34), ("MatrizReceptora", "Matriz receptora", 34),
       ("qtAnimais", "Leitões", 18, N), ("TextoMaeDeLeite", "Mãe de leite", 30), ("Peso", "Peso", 20, N2)], somas=("qtAnimais",))
lista("mrMorteMaternidade.rtm", "Mortes de Leitões na Maternidade",
      [("dtMovimentacao", "Data", 22, D), ("ID", "Matriz", 28, ID), ("qtAnimais", "Leitões", 16, N), ("nmCausa", "Causa", 60),
       ("nmFuncionario", "Funcionário", 40), ("Hora", "Hora", 14)], somas=("qtAnimais",))
lista("mrMortePlantel.rtm", "Mortes de Leitões",
      [("dtMovimentacao", "Data", 22, D), ("nmLote", "Lote", 34), ("nmFase", "Fase", 30), ("qtAnimais", "Leitões", 16, N),
       ("nmCausa", "Causa", 60), ("nmFuncionario", "Funcionário", 28)], somas=("qtAnimais",))

# ---- lots
geral = [("dtMovimentacao", "Data", 20, D), ("nmLote", "Lote", 28, {"titulo": "eventoGetTextIdentificacao"}), ("nmFase", "Fase", 22),
         ("nuNota", "Nota", 14), ("nmEntidade", "Entidade", 46, {"titulo": "eventoGetNomeEntidade"}), ("Quantidade", "Qtde", 14, N),
         ("Peso", "Peso", 20, N2), ("PesoLeitao", "Peso médio", 20, N2), ("Idade", "Idade", 12, N), ("Valor", "Valor", 22, N2)]
# ten columns: wider than a portrait page
PESO_MEDIO = dict(somas=("Quantidade", "Peso"), nomes_somas={"Quantidade": "ppDBqtAnimais", "Peso": "ppDBpesoTotal"},
                  calculados=(("ppLmediaPonderada", "PesoLeitao", "eventoListagemCalculaPesoMedio"),), paisagem=True)
lista("mrGeralLote.rtm", "Movimentação de Leitões", geral, **PESO_MEDIO)
lista("mrGeralLoteTerminacao.rtm", "Movimentação de Animais", geral, **PESO_MEDIO)
lista("mrTransfLote.rtm", "Transferências entre Lotes",
      [("dtMovimentacao", "Data", 22, D), ("LoteOrigem", "Lote de origem", 40), ("LoteDestino", "Lote de destino", 40),
       ("nmFase", "Fase", 30), ("qtAnimais", "Qtde", 16, N), ("Peso", "Peso", 20, N2), ("PesoLeitao", "Peso médio", 20, N2)],
      somas=("qtAnimais",))
lista("mrTransfFase.rtm", "Transferências entre Fases",
      [("dtMovimentacao", "Data", 22, D), ("nmLote", "Lote", 40), ("FaseOrigem", "Fase de origem", 34), ("FaseDestino", "Fase de destino", 34),
       ("qtAnimais", "Qtde", 16, N), ("Peso", "Peso", 20, N2), ("PesoLeitao", "Peso médio", 20, N2)], somas=("qtAnimais",))
# the lot movement list names its lot nmLoteAUX
lista("mrReposicao.rtm", "Reposição Interna",
      [("dtMovimentacao", "Data", 22, D), ("nmLoteAUX", "Lote", 36, {"componente": "nmLote"}), ("Animal", "Animal", 40), ("ID1", "Identificação", 30, TID),
       ("nmRaca", "Raça", 40), ("QuantAnimais", "Qtde", 16, N)])
lista("mrAcertoEstoqueMaternidade.rtm", "Acerto de Estoque da Maternidade",
      [("dtMovimentacao", "Data", 22, D), ("tipoAcerto", "Movimento", 40), ("QuantAnimais", "Leitões", 20, N),
       ("Observacao", "Observação", 108)])

# ---- feed, vaccines and materials
racao = [("dtLancamento", "Data", 22, D), ("nmLote", "Lote", 36), ("nmFase", "Fase", 30), ("nmRacao", "Ração", 62),
         ("qtRacao", "Quantidade (kg)", 30, N3)]
lista("mrLancRacao.rtm", "Lançamentos de Ração", racao, somas=())
lista("mrLancRacao2.rtm", "Lançamentos de Ração", racao, grupo=("nmRacao", "Ração:"))
lista("mrLancRacao3.rtm", "Lançamentos de Ração", racao, grupo=("nmLote", "Lote:"))
lista("mrLancVacina.rtm", "Lançamentos de Vacinas/Medicamentos",
      [("dtLancamento", "Data", 22, D), ("nmLote", "Lote", 32), ("nmVacina", "Vacina/Medicamento", 56), ("nmTipo", "Tipo", 24),
       ("qtVacina", "Quantidade", 22, N2), ("Carencia", "Carência", 34)])
lista("mrLancVacinaAnimal.rtm", "Animais que Receberam Vacinas/Medicamentos",
      [("dtLancamento", "Data", 22, D), ("Animal", "Animal", 34), ("ID1", "Identificação", 26, ID), ("nmVacina", "Vacina/Medicamento", 56),
       ("qtVacina", "Quantidade", 22, N2), ("Carencia", "Carência", 30)])
lista("mrLancMaterial.rtm", "Lançamentos de Materiais",
      [("dtLancamento", "Data", 22, D), ("nmLote", "Lote", 36), ("nmFase", "Fase", 30), ("nmMaterial", "Material", 70),
       ("qtMaterial", "Quantidade", 30, N2)])

# ---- lot classification: each lot's grade in the phase and the day it was given
lista("mrClassificacaoLote.rtm", "Classificação de Lotes",
      [("nmLote", "Lote", 50), ("nmClassificacaoLote", "Classificação", 90), ("dtClassificacao", "Data", 30, D)])

# ---- additional information
lista("mrInfoAdicional.rtm", "Informações Adicionais",
      [("dtInfoAdd", "Data", 22, D), ("tpAnimal", "Animal", 26), ("ID", "Identificação", 30, TID), ("Informacao", "Informação", 112)])
