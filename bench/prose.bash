# Shared by the benchmarks that draw text.

# LINES COLUMNS: the same made-up prose on every run.
prose() {
  awk -v lines="$1" -v columns="$2" 'BEGIN {
    srand(1)
    letters = "eeeeeetttttaaaaoooiiinnnssshhrrddllccuummwfgypbvk"
    for (line = 0; line < lines; line++) {
      for (text = ""; length(text) < columns && line % 9 != 8; text = text " ")
        for (n = 2 + int(rand() * 8); n > 0; n--) text = text substr(letters, 1 + int(rand() * length(letters)), 1)
      print text
    }
  }'
}
