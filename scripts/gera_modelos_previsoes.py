#!/usr/bin/env python3
"""Writes the report centre's templates of the task lists, forecasts, productivity analysis,
covering map, sow occurrence lists and maternity map into share/reports (run from the
repository's root; the files are kept in git)."""
import json
import os

import modelos_comum as comum
from modelos_comum import linha
DATA = "dd/MM/yyyy"
D = {"formato": DATA}
N = {"alinhamento": "direita", "formato": "0"}
N1 = {"alinhamento": "direita", "formato": "0.0"}
N2 = {"alinhamento": "direita", "formato": "0.00"}


rotulo, campo = comum.com_altura(4.5)


def colunas_bandas(colunas, largura):
    cab, det = [], []
    x = 0.0
    for col in colunas:
        nome, titulo, larg = col[0], col[1], col[2]
        opc = col[3] if len(col) > 3 else {}
        alinh = opc.get("alinhamento", "esquerda")
        cab.append(rotulo("lb" + nome, titulo, x, 1, larg - 1, alinhamento=alinh, fonte={"negrito": True}))
        if "aoImprimirTitulo" in opc:
            cab[-1]["aoImprimir"] = opc["aoImprimirTitulo"]
        extra = {"alinhamento": alinh}
        for k in ("formato", "aoObterTexto", "aoImprimir", "aoClicar", "aoCriarComando"):
            if k in opc:
                extra[k] = opc[k]
        det.append(campo(opc.get("componente", opc.get("nome", nome)), nome, x, 0, larg - 1, **extra))
        x += larg
    cab.append(linha("lnColunas", 0, 6, largura))
    return cab, det


def lista(nome_arquivo, nome, colunas, paisagem=True, grupo=None, total="Total:"):
    cab, det = colunas_bandas(colunas, 277 if paisagem else 190)
    comum.grava(nome_arquivo, comum.lista_centro(nome, cab, det, paisagem, grupo, total, (30, 120)), recuo=1)


def sem(colunas, *nomes):
    return [c for c in colunas if c[0] not in nomes]


# ---- task lists
lista("mrPlanilhaTrabalhoResumida.rtm", "Lista de Tarefas",
      [("dtTarefa", "Data", 20, D), ("Animal", "Animal", 42), ("Coluna1", "Identificação", 26), ("Tarefa2", "Tarefa", 48),
       ("CampoRelacionado", "Produto", 44), ("Quantidade", "Quantidade", 30), ("Intervalo", "Intervalo", 45),
       ("Coluna5", "Localização", 22)],
      grupo=("nmFase", "Fase:"))

# ---- farrowing forecasts
partos = [("Matriz", "Matriz", 26), ("CicloMatriz", "Ciclo", 14), ("dtCobertura", "Cobertura", 20, D),
          ("DiasGestacao", "Dias gest.", 18, N), ("PrevisaoParto", "Prev. parto", 22, D), ("Machos", "Reprodutores", 48),
          ("nmRaca", "Raça", 34), ("VivosUltParto", "Vivos últ. parto", 28, N), ("Obs", "Observação", 67)]
lista("mrPrevPartos.rtm", "Previsão de Partos", partos)
lista("mrPrevPartosCompleto.rtm", "Previsão de Partos",
      sem(partos, "Obs") + [("DuracaoUltimoParto", "Duração últ. parto", 26), ("nmTipoParto", "Tipo parto", 26), ("Obs", "Observação", 27)])
lista("mrPrevPartos2.rtm", "Previsão de Partos",
      [("Matriz", "Matriz", 26), ("CicloMatriz", "Ciclo", 14), ("dtCobertura", "Cobertura", 20, D), ("DiasGestacao", "Dias gest.", 16, N),
       ("PrevisaoParto", "Prev. parto", 22, D), ("Machos", "Reprodutores", 36), ("dtInicioParto", "Parto", 20, D),
       ("nuVivo", "Vivos", 12, N), ("TotalNascidos", "Total nasc.", 18, N), ("Ocorrencia", "Ocorrência", 93)])

# ---- weaning forecasts
desmames = [("Matriz", "Matriz", 28), ("nuCiclos", "Ciclo", 12, N), ("dtInicioParto", "Parto", 22, D),
            ("DiasMatriz", "Dias lactação", 22, N), ("DiasLeitoes", "Idade leitões", 22, N), ("nuVivo", "Vivos", 14, N),
            ("Saldo", "Saldo", 14, N), ("Previsao", "Prev. desmame", 24, D), ("MaeLeite", "Mãe de leite", 24)]
lista("mrPrevDesmames.rtm", "Previsão de Desmames", desmames)
lista("mrPrevDesmamesTrad.rtm", "Previsão de Desmames", desmames)
lista("mrPrevDesmamesRealizado.rtm", "Previsão de Desmames",
      [("Matriz", "Matriz", 28), ("CicloMatriz", "Ciclo", 14), ("dtInicioParto", "Parto", 22, D), ("DiasLeitoes", "Idade leitões", 22, N),
       ("Saldo", "Saldo", 14, N), ("Previsao", "Prev. desmame", 24, D), ("dtDesmame", "Desmame", 22, D),
       ("nuDesmamado", "Desmamados", 20, N), ("IdadeLeitao", "Idade desm.", 20, N1), ("PesoMedioLeitao", "Peso médio", 20, N2),
       ("MaeLeite", "Mãe de leite", 24)])

# ---- sow productivity
lista("mrAnaliseProdutividade.rtm", "Análise de Produtividade de Matrizes",
      [("Matriz", "Matriz", 24), ("nuCiclos", "Ciclo", 12, N), ("nmRaca", "Raça", 30), ("EstadoReprodutivo", "Estado", 20),
       ("TotalPartos", "Partos", 14, N), ("Vivos", "Média vivos", 22, N2), ("Desmamados", "Média desm.", 22, N2),
       ("PeriodoGestacao", "Gestação", 18, N1), ("PeriodoLactacao", "Lactação", 18, N1), ("DNPPorParto", "DNP/parto", 20, N1),
       ("VFA", "Vivos/F/A", 20, N2), ("DFA", "Desm./F/A", 20, N2), ("InfoPreDescarte", "Pré-descarte", 28),
       # the worst sows' mark, toggled by a click in the preview
       ("cdMatriz", "", 8, {"nome": "lbPreDescarte", "alinhamento": "centro", "aoObterTexto": "lbPreDescarteGetText",
                            "aoImprimir": "eventoPreDescarteVisivel", "aoClicar": "lbPreDescarteDrawCommandClick"})],
      total="Matrizes:")

# ---- covered sows
cobertas = [("Matriz", "Matriz", 26), ("CicloMatriz", "Ciclo", 16), ("dtCobertura", "Cobertura", 20, D),
            ("nmFuncionario", "Funcionário", 32), ("Reprodutores", "Reprodutores", 36), ("dtPrevisaoParto", "Prev. parto", 22, D),
            ("OcorrenciaAnterior", "Ocorrência anterior", 36), ("Ocorrencia", "Resultado", 60), ("dtParto", "Parto", 20, D)]
lista("mrMatrizesCobSemana.rtm", "Matrizes Cobertas", cobertas, grupo=("SemanaGrupo", "Semana:"))
lista("mrMatrizesCobGrupo.rtm", "Matrizes Cobertas", cobertas, grupo=("nmGrupoCobertura", "Grupo:"))

# ---- covering map
# The week's (batch's, group's) covered sows open the sows behind them.
TOTAL_COBERTURAS = dict(N, componente="ppDbTotalCobertura", aoClicar="LinkCoberturasDrawCommandClick",
                        aoCriarComando="LinkCoberturasDrawCommandCreate", aoImprimir="LinkCoberturasPrint")
# Its farrowings and weanings open the forecasts of the coverings behind them.
TOTAL_PARTOS = dict(TOTAL_COBERTURAS, componente="ppDbTotalParto")
TOTAL_DESMAMES = dict(TOTAL_COBERTURAS, componente="ppDbTotalDesmame")
# The farrowing week is the farm's week (batch, group) number of the farrowing day; the batch
# captions and the weekday the weeks start on are the map's callbacks' (a farm without nursery
# or finishing phases gets their columns covered by the white boxes of tags 4 and 6).
SEMANA_PARTOS = dict(N, componente="ppDbSemanaParto", aoObterTexto="eventoGetSemanaParicaoMapaCobertura",
                     aoImprimirTitulo="eventoTextoSistemaBanda2")
mapa = [("SemanaGrupo", "Semana", 14, {"aoImprimirTitulo": "eventoTextoSistemaBanda3"}), ("DataCoberturas", "Cob. em", 18, D),
        ("TotalCoberturas", "Cobertas", 14, TOTAL_COBERTURAS), ("CobSemanaMeta", "Necessárias", 16, N),
        ("TotalOcorrencias", "Ocorrências", 16, N), ("TotalPartos", "Partos", 12, TOTAL_PARTOS),
        ("DataPartos", "Sem. parição", 17, SEMANA_PARTOS), ("TaxaParicao", "Parição %", 14, N1), ("TotalVivos", "Vivos", 11, N),
        ("TotalDesmames", "Desmames", 14, TOTAL_DESMAMES), ("DataDesmames", "Desm. em", 18, D), ("TotalDesmamados", "Desmamados", 16, N),
        ("Reposicao", "Reposição", 14, N), ("DataSelecaoLeitoas", "Seleção leitoas", 19, D)]
FASES_MAPA = [("DataSaidaCreche", "Saída creche", 18, D), ("TotalSaidaCreche", "Creche", 12, N),
              ("DataSaidaTerminacao", "Saída term.", 18, D), ("TotalSaidaTerminacao", "Terminados", 15, N)]


def mapa_coberturas(nome_arquivo, colunas):
    cab, det = colunas_bandas(colunas + FASES_MAPA, 277)
    modelo = comum.lista_centro("Mapa de Coberturas", cab, det, True, None, "Total:", (30, 120))
    inicio = sum(c[2] for c in colunas)
    for tag, x, larg in ((4, inicio, 30), (6, inicio + 30, 33)):
        capa = {"tipo": "retangulo", "nome": "shFase%d" % tag, "tag": tag, "esquerda": x - 0.5, "topo": 22, "largura": larg,
                "altura": 6, "espessura": 0, "preenchimento": "#FFFFFF", "aoImprimir": "eventoConfiguraMapaCob"}
        modelo["bandas"]["cabecalho"]["componentes"].append(capa)
        modelo["bandas"]["detalhe"]["componentes"].append(dict(capa, nome="shFaseDet%d" % tag, topo=0, altura=4.5))
    modelo["bandas"]["sumario"]["componentes"] += [
        rotulo("lbSemanaDoAno", "Semana do ano:", 0, 2.5, 28, 4.5, aoImprimir="eventoTextoSistemaBanda"),
        rotulo("lbDiaSemanaMapa", "", 28, 2.5, 40, 4.5, aoImprimir="eventoGetNomeDiaSemanaMapaCobertura2")]
    comum.grava(nome_arquivo, modelo, recuo=1)


mapa_coberturas("mrMapaCoberturas.rtm", mapa)
mapa_coberturas("mrMapaCoberturasGrupo.rtm", [("SemanaGrupo", "Grupo", 28)] + mapa[1:13])

# ---- returns to heat, abortions and false pregnancies
lista("mrRepCioAborto.rtm", "Ocorrências de Matrizes",
      [("cdAnimal", "Matriz", 26), ("nuCiclo", "Ciclo", 12, N), ("nmRaca", "Raça", 36), ("dtCobertura", "Cobertura", 22, D),
       ("dtOcorrencia", "Ocorrência", 22, D), ("Dias", "Dias", 12, N), ("Reprodutor", "Reprodutor", 34),
       ("nmFuncionario", "Funcionário", 36), ("nmTipoOcorrencia", "Tipo", 32), ("Obs", "Observação", 45)])

# ---- maternity map
maternidade = [("nmSala", "Sala", 30), ("nuBaia", "Baia", 12), ("Matriz", "Matriz", 26), ("dtInicioParto", "Parto", 20, D),
               ("DiasEmLactacao", "Dias lact.", 18, N), ("DiasEmLactacaoLeitoes", "Idade leitões", 24, N), ("Vivos", "Vivos", 12, N),
               ("Recebidos", "Receb.", 14, N), ("Doados", "Doados", 14, N), ("Mortos", "Mortos", 14, N),
               ("Saldo", "Saldo", 14, dict(N, componente="SaldoMatriz")),
               ("PrevisaoDesmame", "Prev. desmame", 26, D), ("TextoMaeDeLeite", "Mãe de leite", 24), ("nmFuncionario", "Funcionário", 21)]


def saldo_maternidade(nome_arquivo):
    """The map's total piglets ("Saldo") under its column and, when the farrowing unit's stock
    differs, the warning and the message (eventoMapaMaternidadeSaldo) below the summary."""
    with open(os.path.join(comum.PASTA, nome_arquivo), encoding="utf-8") as f:
        modelo = json.load(f)
    sumario = modelo["bandas"]["sumario"]
    sumario["nome"], sumario["altura"] = "ppSummaryBand1", 10.583
    sumario["componentes"] += [
        {"tipo": "calculo", "nome": "Saldo", "campo": "Saldo", "funcao": "soma", "formato": "0", "esquerda": 184, "topo": 2.5,
         "largura": 13, "altura": 4.5, "alinhamento": "direita", "fonte": {"negrito": True}},
        rotulo("lbAtencao", "ATENÇÃO", 0, 11, 60, 5, visivel=False, fonte={"negrito": True, "cor": "#ff0000"}),
        {"tipo": "memo", "nome": "lbTexto", "texto": "", "esquerda": 0, "topo": 16, "largura": 277, "altura": 5,
         "quebraLinha": True, "aoImprimir": "eventoMapaMaternidadeSaldo"}]
    comum.grava(nome_arquivo, modelo, recuo=1)


for arquivo in ("mrMapaMaternidade.rtm", "multMapaMaternidadeGaldren.rtm"):
    lista(arquivo, "Mapa da Maternidade", maternidade)
    saldo_maternidade(arquivo)
